// The shapes the skin is drawn from, in design units. Strokes are centred
// on their path; a 2-unit stroke on whole units covers whole pixels.
#pragma once

#include <vector>

#include "tools/orvan-skin/canvas.h"

namespace skin {

struct Point {
  double x, y;
};

// The one stroke width of the icons, and the corner radius of every box.
constexpr double kStroke = 2.0;
constexpr double kRadius = 4.0;

Shape Rect(double x0, double y0, double x1, double y1);
Shape RoundRect(double x0, double y0, double x1, double y1, double radius = kRadius);
Shape Disc(double cx, double cy, double r);
Shape Ellipse(double cx, double cy, double rx, double ry, double degrees);
Shape Polygon(std::vector<Point> points);
// A path of segments with round caps and joins.
Shape Stroke(std::vector<Point> points, double width = kStroke);
// An arc of a circle, angles in degrees clockwise from 3 o'clock (y down),
// from a0 to a1 (a1 > a0), with round caps.
Shape Arc(double cx, double cy, double r, double a0, double a1, double width = kStroke);
// The outline of a rounded box, the stroke centred on it.
Shape RoundRectOutline(double x0, double y0, double x1, double y1, double radius, double width = kStroke);

Shape Union(std::vector<Shape> shapes);
Shape Minus(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// The shape moved by dx, dy.
Shape Move(Shape shape, double dx, double dy);

}  // namespace skin

/*
 * Builds the regions that Canvas::Fill paints, each as a point test with a box around it. The
 * tests capture their values by copy, so a shape stays usable after its arguments are gone. Stroke
 * measures distances to its segments, while Union, Minus, Intersect and Move wrap the tests of
 * other shapes and work out a new box from theirs. A box may be larger than its region but must
 * not be smaller, since Fill looks only there and Union skips parts by it.
 */
#include "tools/orvan-skin/shapes.h"

#include <algorithm>
#include <cmath>

namespace skin {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Projects the point onto the line and holds the result between the ends, which is what makes
// stroke caps round. From (0,0) to (10,0), the point (13,4) gives t = 1.3, held at 1, and so
// distance 5. Here len is the squared length; when it is 0 the distance is to a.
double SegmentDistance(double px, double py, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = dx * dx + dy * dy;
  double t = len > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double qx = a.x + t * dx - px, qy = a.y + t * dy - py;
  return std::sqrt(qx * qx + qy * qy);
}

}  // namespace

// The low edges belong to the box and the high ones do not, so boxes that share an edge never both
// take a point on it.
Shape Rect(double x0, double y0, double x1, double y1) {
  return {[=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, x0, y0, x1, y1};
}

Shape RoundRect(double x0, double y0, double x1, double y1, double radius) {
  return {[=](double x, double y) {
            if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
            // The nearest point of the inner box, shrunk by the radius, decides: only in the
            // corners does the distance matter. Each side must be at least twice the radius, as
            // clamp needs its bounds in order. A box 4 high with radius 2 just fits, its inner box
            // being a line.
            const double cx = std::clamp(x, x0 + radius, x1 - radius);
            const double cy = std::clamp(y, y0 + radius, y1 - radius);
            const double dx = x - cx, dy = y - cy;
            return dx * dx + dy * dy <= radius * radius;
          },
          x0, y0, x1, y1};
}

Shape Disc(double cx, double cy, double r) {
  return {[=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }, cx - r, cy - r,
          cx + r, cy + r};
}

Shape Ellipse(double cx, double cy, double rx, double ry, double degrees) {
  const double c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
  // A square box of the larger radius holds the ellipse at any angle.
  const double r = std::max(rx, ry);
  return {[=](double x, double y) {
            // Turns the point into the ellipse's own axes. With y down, positive degrees turn the
            // ellipse clockwise.
            const double u = (x - cx) * c + (y - cy) * s, v = -(x - cx) * s + (y - cy) * c;
            return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1;
          },
          cx - r, cy - r, cx + r, cy + r};
}

Shape Polygon(std::vector<Point> points) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (Point p : points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {[points](double x, double y) {
            bool in = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
              const Point a = points[i], b = points[j];
              // Even-odd rule: each edge crossed to the right of the point flips the answer.
              // Comparing with > at both ends counts a shared corner once and skips level edges,
              // which would otherwise divide by zero.
              if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
            }
            return in;
          },
          x0, y0, x1, y1};
}

Shape Stroke(std::vector<Point> points, double width) {
  const double h = width / 2;
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (Point p : points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // A point belongs if it is within half the width of some segment, which rounds the joins too.
  // The path is not closed by itself: repeat the first point for that. A single point gives a
  // disc.
  return {[points, h](double x, double y) {
            if (points.size() == 1) return SegmentDistance(x, y, points[0], points[0]) <= h;
            for (size_t i = 1; i < points.size(); ++i)
              if (SegmentDistance(x, y, points[i - 1], points[i]) <= h) return true;
            return false;
          },
          x0 - h, y0 - h, x1 + h, y1 + h};
}

Shape Arc(double cx, double cy, double r, double a0, double a1, double width) {
  const double h = width / 2;
  const Point e0{cx + r * std::cos(a0 * kPi / 180), cy + r * std::sin(a0 * kPi / 180)};
  const Point e1{cx + r * std::cos(a1 * kPi / 180), cy + r * std::sin(a1 * kPi / 180)};
  return {[=](double x, double y) {
            const double d = std::hypot(x - cx, y - cy);
            if (std::abs(d - r) <= h) {
              // atan2 gives -180 to 180, so the angle is raised by whole turns until it reaches
              // a0. For an arc from 180 to 450, a point at 45 becomes 405 and is in, while one at
              // 135 becomes 495 and is out. Angles are never lowered, so keep a0 at -180 or above.
              double a = std::atan2(y - cy, x - cx) * 180 / kPi;
              while (a < a0) a += 360;
              if (a <= a1) return true;
            }
            return std::hypot(x - e0.x, y - e0.y) <= h || std::hypot(x - e1.x, y - e1.y) <= h;
          },
          cx - r - h, cy - r - h, cx + r + h, cy + r + h};
}

Shape RoundRectOutline(double x0, double y0, double x1, double y1, double radius, double width) {
  const double h = width / 2;
  // The radii change by h along with the sides, which keeps the band equally wide round the
  // corners. A box with radius 5 and width 2 lies between radii 6 and 4.
  return Minus(RoundRect(x0 - h, y0 - h, x1 + h, y1 + h, radius + h),
               RoundRect(x0 + h, y0 + h, x1 - h, y1 - h, std::max(0.0, radius - h)));
}

Shape Union(std::vector<Shape> shapes) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Shape& s : shapes) {
    x0 = std::min(x0, s.x0), y0 = std::min(y0, s.y0), x1 = std::max(x1, s.x1), y1 = std::max(y1, s.y1);
  }
  return {[shapes](double x, double y) {
            for (const Shape& s : shapes)
              if (x >= s.x0 - 1 && x <= s.x1 + 1 && y >= s.y0 - 1 && y <= s.y1 + 1 && s.inside(x, y)) return true;
            return false;
          },
          x0, y0, x1, y1};
}

Shape Minus(Shape a, Shape b) {
  auto ia = a.inside, ib = b.inside;
  // Taking b away cannot enlarge a, so a's box still holds.
  return {[ia, ib](double x, double y) { return ia(x, y) && !ib(x, y); }, a.x0, a.y0, a.x1, a.y1};
}

Shape Intersect(Shape a, Shape b) {
  auto ia = a.inside, ib = b.inside;
  // If the boxes do not meet, the result has its low edge above its high one, and the point test
  // still refuses everything.
  return {[ia, ib](double x, double y) { return ia(x, y) && ib(x, y); }, std::max(a.x0, b.x0),
          std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Shape Move(Shape shape, double dx, double dy) {
  auto in = shape.inside;
  // The point is moved back by dx, dy to ask the original test, while the box moves forward.
  return {[in, dx, dy](double x, double y) { return in(x - dx, y - dy); }, shape.x0 + dx, shape.y0 + dy,
          shape.x1 + dx, shape.y1 + dy};
}

}  // namespace skin

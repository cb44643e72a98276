// The drawings. Coordinates are pixels of the 240 x 320 screen; a 2-unit
// stroke is centred on whole units so its edges fall on the pixel grid.
#include "tools/orvan-skin/skin_pictures.h"

#include <cmath>

#include "tools/orvan-skin/shapes.h"

namespace skin {
namespace {

const Rgba kGlyph = Hex(0xF2F2F2);      // icons on dark ground
const Rgba kGlyphOff = Hex(0x8C9099);   // a mode that is off
const Rgba kBronze = Hex(0xB88840);     // progress, and what is on
const Rgba kQuiet = Hex(0x4A4E56);      // empty bar parts
const Rgba kInk = Hex(0x4A4E56);        // icons on white pages
const Rgba kInkLight = Hex(0xA4A8B0);   // quiet icons on white pages

// --- glyphs shared by several pictures ---

// A play triangle with round corners: the polygon and its outline.
Shape PlayTriangle(double x0, double y0, double x1, double y1) {
  const double my = (y0 + y1) / 2;
  std::vector<Point> p{{x0, y0}, {x1, my}, {x0, y1}};
  std::vector<Point> closed = p;
  closed.push_back(p[0]);
  return Union({Polygon(p), Stroke(closed)});
}

Shape PauseBars(double cx, double y0, double y1, double barWidth, double gap) {
  return Union({RoundRect(cx - gap / 2 - barWidth, y0, cx - gap / 2, y1, 1),
                RoundRect(cx + gap / 2, y0, cx + gap / 2 + barWidth, y1, 1)});
}

// Next (direction 1) or previous (-1), centred on cx, cy.
Shape SkipGlyph(double cx, double cy, int direction) {
  const double d = direction;
  auto tri = [&](double from, double to) {
    std::vector<Point> p{{cx + d * from, cy - 6}, {cx + d * to, cy}, {cx + d * from, cy + 6}};
    std::vector<Point> closed = p;
    closed.push_back(p[0]);
    return Union({Polygon(p), Stroke(closed)});
  };
  const double barX = cx + d * 9;
  return Union({tri(-8, 0), tri(0, 8), RoundRect(barX - 1, cy - 7, barX + 1, cy + 7, 1)});
}

Shape Chevron(double cx, double cy, double half, int direction) {
  const double d = direction;
  return Stroke({{cx - d * half / 2, cy - half}, {cx + d * half / 2, cy}, {cx - d * half / 2, cy + half}});
}

// A small disc with a hole: the mark of an album.
Shape AlbumMark(double cx, double cy) { return Minus(Disc(cx, cy, 2.75), Disc(cx, cy, 0.9)); }

// The loop of the repeat button in a 28 x 24 frame at x: a rounded loop
// with an arrowhead at the end of its top and of its bottom run.
Shape RepeatLoop(double x) {
  const Shape loop = RoundRectOutline(x + 5, 6, x + 23, 18, 5);
  const Shape gaps = Union({Rect(x + 15, 2, x + 19, 10), Rect(x + 9, 14, x + 13, 22)});
  return Union({Minus(loop, gaps), Stroke({{x + 14, 3}, {x + 17, 6}, {x + 14, 9}}),
                Stroke({{x + 14, 15}, {x + 11, 18}, {x + 14, 21}})});
}

// Two crossing paths with arrowheads, in a 28 x 24 frame at x, starting at
// x + from.
Shape ShuffleArrows(double x, double from = 5) {
  const double t = 8, b = 16;
  return Union({Stroke({{x + from, t}, {x + 9, t}, {x + 16, b}, {x + 22, b}}),
                Stroke({{x + from, b}, {x + 9, b}, {x + 16, t}, {x + 22, t}}),
                Stroke({{x + 19, t - 3}, {x + 22, t}, {x + 19, t + 3}}),
                Stroke({{x + 19, b - 3}, {x + 22, b}, {x + 19, b + 3}})});
}

// Shuffle by albums: the album mark between the paths' starts.
Shape ShuffleAlbums(double x) { return Union({ShuffleArrows(x, 9), AlbumMark(x + 5, 12)}); }

// The Bluetooth rune, centred on cx in a 16-unit-high strip.
Shape BluetoothRune(double cx, double width = 1.5) {
  return Stroke({{cx - 3.5, 4.5}, {cx + 3, 10.5}, {cx, 13.5}, {cx, 2.5}, {cx + 3, 5.5}, {cx - 3.5, 11.5}}, width);
}

// A beamed pair of eighth notes filling a box of side `size` at (x, y).
Shape NotePair(double x, double y, double size) {
  const double u = size / 100;
  auto at = [&](double px, double py) { return Point{x + px * u, y + py * u}; };
  const double stem = std::max(2.0, 5 * u);
  const Point h1 = at(36, 70), h2 = at(66, 62);
  const double rx = 11 * u, ry = 8 * u;
  const Point s1 = {h1.x + rx * 0.85, h1.y - ry * 0.2}, s2 = {h2.x + rx * 0.85, h2.y - ry * 0.2};
  const Point t1 = {s1.x, at(0, 28).y}, t2 = {s2.x, at(0, 20).y};
  const double beam = 9 * u;
  return Union({Ellipse(h1.x, h1.y, rx, ry, -20), Ellipse(h2.x, h2.y, rx, ry, -20), Stroke({s1, t1}, stem),
                Stroke({s2, t2}, stem),
                Polygon({{t1.x - stem / 2, t1.y}, {t2.x + stem / 2, t2.y}, {t2.x + stem / 2, t2.y + beam},
                         {t1.x - stem / 2, t1.y + beam}})});
}

void DrawDefaultCover(Canvas& c, double size) {
  c.Fill(Rect(0, 0, size, size), VerticalGradient(Hex(0x2E3238), Hex(0x181A1D), 0, size));
  const double note = size * (size < 64 ? 0.62 : 0.46);  // a small cover needs a bolder note
  c.Fill(NotePair((size - note) / 2, (size - note) / 2, note), Hex(size < 64 ? 0x80858F : 0x646973));
}

// A button of the menus and the About page: two halves, the normal look at
// the left and the pressed look at the right. The player draws the pressed
// half over the normal one and its caption, so the pressed look is a frame
// with a faint wash inside: the caption stays readable while it is held.
struct ButtonLook {
  uint32_t top, bottom, border;
};
void DrawTwoHalfButton(Canvas& c, double halfWidth, double height, ButtonLook normal, ButtonLook pressed) {
  c.Fill(RoundRect(1, 1, halfWidth - 1, height - 1), Hex(normal.border));
  c.Fill(RoundRect(2, 2, halfWidth - 2, height - 2, kRadius - 1),
         VerticalGradient(Hex(normal.top), Hex(normal.bottom), 2, height - 2));
  const double x = halfWidth, rim = 4;
  const Shape middle = RoundRect(x + rim, rim, x + halfWidth - rim, height - rim, kRadius - 2);
  c.Fill(Minus(RoundRect(x + 1, 1, x + halfWidth - 1, height - 1), middle), Hex(pressed.border));
  c.Fill(Minus(RoundRect(x + 2, 2, x + halfWidth - 2, height - 2, kRadius - 1), middle),
         VerticalGradient(Hex(pressed.top), Hex(pressed.bottom), 2, height - 2));
  c.Fill(middle, Hex(pressed.top, 0.2));
}

// A glyph in a light ring, for the album flow's buttons.
void DrawRingButton(Canvas& c, const Shape& glyph) {
  c.Fill(Disc(18, 18, 16), Hex(0x000000, 0.45));
  c.Fill(Arc(18, 18, 15, 0, 360), kGlyph);
  c.Fill(glyph, kGlyph);
}

// Stroked letters of the connection icons: each in a 6 x 9 box at (x, y).
Shape Letter(char letter, double x, double y) {
  auto P = [&](double px, double py) { return Point{x + px, y + py}; };
  switch (letter) {
    case 'G':
      return Union({Arc(x + 3.2, y + 4.5, 3.6, 35, 318, 1.6), Stroke({P(3.8, 5), P(6.6, 5), P(6.6, 7)}, 1.6)});
    case 'E':
      return Union({Stroke({P(6, 0.5), P(0.5, 0.5), P(0.5, 8.5), P(6, 8.5)}, 1.6), Stroke({P(0.5, 4.5), P(5, 4.5)}, 1.6)});
    case '3':
      return Union({Arc(x + 3, y + 2.4, 2.4, 180, 450, 1.6), Arc(x + 3, y + 6.4, 2.4, 270, 540, 1.6)});
    case '4':
      return Stroke({P(4.5, 8.5), P(4.5, 0.5), P(0.5, 6), P(6.5, 6)}, 1.6);
    case '5':
      return Union({Stroke({P(6, 0.5), P(1, 0.5), P(1, 3.8)}, 1.6), Arc(x + 3, y + 5.7, 2.9, 222, 505, 1.6)});
    case 'H':
      return Union({Stroke({P(0.5, 0.5), P(0.5, 8.5)}, 1.6), Stroke({P(5.5, 0.5), P(5.5, 8.5)}, 1.6),
                    Stroke({P(0.5, 4.5), P(5.5, 4.5)}, 1.6)});
    case '+':
      return Union({Stroke({P(3, 2), P(3, 7)}, 1.6), Stroke({P(0.5, 4.5), P(5.5, 4.5)}, 1.6)});
  }
  return Shape{[](double, double) { return false; }, 0, 0, 0, 0};
}

Shape Word(const std::string& text, double cx, double y) {
  const double width = text.size() * 6 + (text.size() - 1) * 2;
  std::vector<Shape> letters;
  for (size_t i = 0; i < text.size(); ++i) letters.push_back(Letter(text[i], cx - width / 2 + i * 8, y));
  return Union(letters);
}

std::vector<SkinPicture> MakePictures() {
  std::vector<SkinPicture> p;
  auto add = [&](std::string name, double w, double h, bool opaque, Ground ground, std::function<void(Canvas&)> draw) {
    p.push_back({std::move(name), w, h, opaque, false, ground, std::move(draw)});
  };

  // Bars: graphite, lighter at the top edge; one column is all that is used.
  add("sttopbar.png", 8, 50, true, Ground::Black, [](Canvas& c) {
    c.Fill(Rect(0, 0, 8, 50), VerticalGradient(Hex(kGraphiteTop), Hex(kGraphiteBottom), 0, 50));
    c.Fill(Rect(0, 0, 8, 1), Hex(0x4A4E57));
  });

  // The transport panel: play, pause, next, previous.
  add("pplay.png", 40, 36, false, Ground::Bar, [](Canvas& c) {
    c.Fill(Arc(20, 18, 15, 0, 360), kGlyph);
    c.Fill(PlayTriangle(16, 11, 27, 25), kGlyph);
  });
  add("ppause.png", 40, 36, false, Ground::Bar, [](Canvas& c) {
    c.Fill(Arc(20, 18, 15, 0, 360), kGlyph);
    c.Fill(PauseBars(20, 11, 25, 4, 4), kGlyph);
  });
  add("pforward.png", 40, 36, false, Ground::Bar, [](Canvas& c) { c.Fill(SkipGlyph(19, 18, 1), kGlyph); });
  add("pbackward.png", 40, 36, false, Ground::Bar, [](Canvas& c) { c.Fill(SkipGlyph(21, 18, -1), kGlyph); });

  // The press highlight: a soft white glow.
  add("ppressed.png", 48, 40, false, Ground::Bar, [](Canvas& c) {
    c.FillSoft([](double x, double y) {
      const double dx = (x - 24) / 24, dy = (y - 20) / 20;
      const double d = std::sqrt(dx * dx + dy * dy);
      const double a = d >= 1 ? 0 : 0.42 * (1 - d) * (1 - d) * (3 - 2 * (1 - d));
      return Hex(0xFFFFFF, a);
    });
  });

  // Repeat: off, all, album, one.
  add("prepeat.png", 112, 24, false, Ground::Bar, [](Canvas& c) {
    c.Fill(RepeatLoop(0), kGlyphOff);
    c.Fill(RepeatLoop(28), kBronze);
    c.Fill(Union({RepeatLoop(56), AlbumMark(56 + 14, 12)}), kBronze);
    c.Fill(Union({RepeatLoop(84), Stroke({{84 + 12.5, 10.5}, {84 + 14, 9.5}, {84 + 14, 14.5}}, 1.6)}), kBronze);
  });
  // Shuffle: off, songs, albums.
  add("pshuffle.png", 84, 24, false, Ground::Bar, [](Canvas& c) {
    c.Fill(ShuffleArrows(0), kGlyphOff);
    c.Fill(ShuffleArrows(28), kBronze);
    c.Fill(ShuffleAlbums(56), kBronze);
  });

  // Knobs of the volume and position bars.
  add("pbarbutton.png", 16, 16, false, Ground::Bar, [](Canvas& c) {
    c.Fill(Disc(8, 8, 7), Hex(0x000000, 0.35));
    c.Fill(Disc(8, 8, 6), kGlyph);
  });
  add("psbarbutton.png", 12, 12, false, Ground::Bar, [](Canvas& c) {
    c.Fill(Disc(6, 6, 5), Hex(0x000000, 0.35));
    c.Fill(Disc(6, 6, 4), kGlyph);
  });

  // List marks on the white pages.
  add("pplaying.png", 12, 12, false, Ground::White, [](Canvas& c) { c.Fill(PlayTriangle(3, 2, 10, 10), kBronze); });
  add("lshuffle.png", 28, 24, false, Ground::White, [](Canvas& c) { c.Fill(ShuffleArrows(0), kInk); });
  add("lshufflea.png", 28, 24, false, Ground::White, [](Canvas& c) { c.Fill(ShuffleAlbums(0), kInk); });

  // The header's back button: a box with a point at the left; its middle
  // columns are all alike, so it widens cleanly.
  add("pback.png", 44, 30, false, Ground::Bar, [](Canvas& c) {
    auto body = [](double inset) {
      return Union({RoundRect(10 + inset, 1 + inset, 43 - inset, 29 - inset),
                    Polygon({{1 + inset * 1.6, 15}, {13 + inset, 1 + inset * 1.2}, {13 + inset, 29 - inset * 1.2}})});
    };
    c.Fill(body(0), Hex(0x50545D));
    c.Fill(body(1), VerticalGradient(Hex(0x3E424A), Hex(0x23262B), 2, 28));
  });
  // The song bar's ends: back at the left, the track list at the right.
  add("pubuttons.png", 72, 36, false, Ground::Bar, [](Canvas& c) {
    c.Fill(Chevron(18, 18, 7, -1), kGlyph);
    std::vector<Shape> lines;
    for (double y : {12.0, 18.0, 24.0}) {
      lines.push_back(Disc(45, y, 1.5));
      lines.push_back(Stroke({{50, y}, {62, y}}));
    }
    c.Fill(Union(lines), kGlyph);
  });

  // The default covers, large and small.
  add("pmusic.png", 200, 200, true, Ground::Black, [](Canvas& c) { DrawDefaultCover(c, 200); });
  p.back().dither = true;
  add("pmusics.png", 33, 33, true, Ground::Black, [](Canvas& c) { DrawDefaultCover(c, 33); });

  // Marks of the track list on the back of a cover.
  add("pplays.png", 12, 12, false, Ground::Black, [](Canvas& c) { c.Fill(PlayTriangle(3, 2, 10, 10), kBronze); });
  add("ppauses.png", 12, 12, false, Ground::Black, [](Canvas& c) { c.Fill(PauseBars(6, 2, 10, 2, 2), kBronze); });

  // The volume bar and the position bar: filled in bronze, empty quiet.
  add("pbaron.png", 160, 6, false, Ground::Bar, [](Canvas& c) { c.Fill(RoundRect(1, 1, 159, 5, 2), kBronze); });
  add("pbaroff.png", 160, 6, false, Ground::Bar, [](Canvas& c) { c.Fill(RoundRect(1, 1, 159, 5, 2), kQuiet); });
  add("pbarson.png", 120, 4, false, Ground::Bar, [](Canvas& c) { c.Fill(RoundRect(1, 1, 119, 3, 1), kBronze); });
  add("pbarsoff.png", 120, 4, false, Ground::Bar, [](Canvas& c) { c.Fill(RoundRect(1, 1, 119, 3, 1), kQuiet); });

  // The album flow's buttons.
  add("pplayaf.png", 36, 36, false, Ground::Black, [](Canvas& c) { DrawRingButton(c, PlayTriangle(15, 11, 26, 25)); });
  add("ppauseaf.png", 36, 36, false, Ground::Black, [](Canvas& c) { DrawRingButton(c, PauseBars(18, 11, 25, 4, 4)); });
  add("pinfoaf.png", 36, 36, false, Ground::Black, [](Canvas& c) {
    DrawRingButton(c, Union({Disc(18, 11.5, 1.6), Stroke({{18, 16}, {18, 25}}), Stroke({{16, 16}, {18, 16}}),
                             Stroke({{15.5, 25}, {20.5, 25}})}));
  });
  // Behind the track list on the back of a cover.
  add("pabg.png", 32, 32, true, Ground::Black, [](Canvas& c) {
    c.Fill(Rect(0, 0, 32, 32), VerticalGradient(Hex(0x202328), Hex(0x111214), 0, 32));
  });

  // The folder browser's rows: the sub-folder button and the folder icon.
  add("subbutton.png", 28, 28, false, Ground::White, [](Canvas& c) {
    c.Fill(RoundRect(2, 2, 26, 26), Hex(0xD8D8D8));
    c.Fill(RoundRect(3, 3, 25, 25, kRadius - 1), Hex(0xF2F2F2));
    c.Fill(Chevron(14, 14, 5, 1), kInk);
  });

  // The status bar's icons, each at its place in the strip.
  add("system.png", 224, 16, false, Ground::Black, [](Canvas& c) {
    std::vector<Shape> icons;
    // 0 battery: a hollow frame around [3, 17) x [5, 11), and its pole.
    icons.push_back(Minus(RoundRect(0, 2, 20, 14, 2), Rect(2, 4, 18, 12)));
    icons.push_back(RoundRect(20, 6, 21.5, 10, 0.5));
    // 1-3 the sound profile: normal, silent, vibrate.
    auto speaker = [](double x) {
      return Polygon({{x, 5.5}, {x + 3, 5.5}, {x + 7, 2}, {x + 7, 14}, {x + 3, 10.5}, {x, 10.5}});
    };
    icons.push_back(speaker(25));
    icons.push_back(Arc(32, 8, 3.5, -50, 50, 1.5));
    icons.push_back(Arc(32, 8, 7, -50, 50, 1.5));
    icons.push_back(speaker(47));
    icons.push_back(Stroke({{57, 5.5}, {62, 10.5}}, 1.5));
    icons.push_back(Stroke({{62, 5.5}, {57, 10.5}}, 1.5));
    icons.push_back(RoundRectOutline(71.75, 2.75, 78.25, 13.25, 1.5, 1.5));
    icons.push_back(Stroke({{68.5, 5.5}, {68.5, 10.5}}, 1.5));
    icons.push_back(Stroke({{81.5, 5.5}, {81.5, 10.5}}, 1.5));
    // 4 Bluetooth.
    icons.push_back(BluetoothRune(95.5));
    // 5 Wi-Fi: a dot and two waves.
    icons.push_back(Disc(120.5, 12.5, 1.6));
    icons.push_back(Arc(120.5, 13, 5, 225, 315, 1.6));
    icons.push_back(Arc(120.5, 13, 9, 225, 315, 1.6));
    // 6 headset.
    icons.push_back(Arc(160.5, 10, 5.5, 180, 360, 1.5));
    icons.push_back(RoundRect(154, 9, 157.5, 14, 1));
    icons.push_back(RoundRect(163.5, 9, 167, 14, 1));
    // 7 data: up and down.
    icons.push_back(Stroke({{175, 13.5}, {175, 2.5}}, 1.5));
    icons.push_back(Stroke({{172, 5.5}, {175, 2.5}, {178, 5.5}}, 1.5));
    icons.push_back(Stroke({{183, 2.5}, {183, 13.5}}, 1.5));
    icons.push_back(Stroke({{180, 10.5}, {183, 13.5}, {186, 10.5}}, 1.5));
    // 8 and 9: Bluetooth with a headset, and with sound.
    icons.push_back(BluetoothRune(193));
    icons.push_back(Arc(201, 10, 3, 180, 360, 1.5));
    icons.push_back(RoundRect(197.25, 9.5, 199.25, 13, 0.8));
    icons.push_back(RoundRect(202.75, 9.5, 204.75, 13, 0.8));
    icons.push_back(BluetoothRune(211));
    icons.push_back(Arc(214, 8, 3, -50, 50, 1.5));
    icons.push_back(Arc(214, 8, 6, -50, 50, 1.5));
    c.Fill(Union(icons), Hex(0xE6E6E6));
  });
  // The data connection's kinds, 7 frames.
  add("conicon.png", 112, 11, false, Ground::Black, [](Canvas& c) {
    const char* words[] = {"G", "E", "3G", "H", "H+", "4G", "5G"};
    std::vector<Shape> shapes;
    for (int i = 0; i < 7; ++i) shapes.push_back(Word(words[i], i * 16 + 8, 1));
    c.Fill(Union(shapes), Hex(0xE6E6E6));
  });

  add("parrow.png", 16, 16, false, Ground::White, [](Canvas& c) { c.Fill(Chevron(8, 8, 4, 1), kInkLight); });
  add("iconfolder.png", 24, 20, false, Ground::White, [](Canvas& c) {
    const Shape outline = Union({Stroke({{3, 7}, {3, 4}, {9, 4}, {11, 6}, {21, 6}, {21, 8}}),
                                 RoundRectOutline(3, 8, 21, 17, 2)});
    c.Fill(RoundRect(3, 8, 21, 17, 2), Hex(0xF3E6CC));
    c.Fill(outline, kBronze);
  });

  // Buttons of the About page and the More menu, normal | pressed.
  add("ptbutton.png", 200, 34, false, Ground::White, [](Canvas& c) {
    DrawTwoHalfButton(c, 100, 34, {0xF6F6F6, 0xE2E2E2, 0xC4C4C4}, {0xEBD9B5, 0xD7BC88, 0xB88840});
  });
  p.back().dither = true;
  add("buttonG.png", 400, 40, false, Ground::Menu, [](Canvas& c) {
    DrawTwoHalfButton(c, 200, 40, {0xD2D2D2, 0xC2C2C2, 0xE4E4E4}, {0xE0C48E, 0xC79E58, 0xEBD9B5});
  });
  p.back().dither = true;
  add("buttonL.png", 400, 40, false, Ground::Menu, [](Canvas& c) {
    DrawTwoHalfButton(c, 200, 40, {0x34373E, 0x1E2024, 0x4E525B}, {0x4A4E56, 0x33363C, 0xB88840});
  });
  p.back().dither = true;
  return p;
}

}  // namespace

const std::vector<SkinPicture>& SkinPictures() {
  static const std::vector<SkinPicture> pictures = MakePictures();
  return pictures;
}

}  // namespace skin

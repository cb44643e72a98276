// Text drawn into 16-bit surfaces, as the phone's DrawText does it.
//
// A character the font's face lacks is drawn from the face fontconfig
// finds for it (the nearest to the asked face, at the asked weight), scaled
// so its capitals stand as high as the font's; joining and right-to-left
// order are not applied.
//
// Glyphs are rendered monochrome: every pixel is the text colour or left
// alone, so a picture of text on a key colour has no fringe of in-between
// colours. Surfaces hold RGB555 pixels and colours are 0x00BBGGRR values,
// each channel cut to its top five bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/font.h"
#include "platform/text/ustring.h"

namespace plat {

// DrawText layout flags. "&" is always drawn as itself (DT_NOPREFIX is
// implied).
inline constexpr uint32_t DT_LEFT = 0x0;
inline constexpr uint32_t DT_CENTER = 0x1;
inline constexpr uint32_t DT_RIGHT = 0x2;
inline constexpr uint32_t DT_VCENTER = 0x4;        // with DT_SINGLELINE
inline constexpr uint32_t DT_BOTTOM = 0x8;         // with DT_SINGLELINE
inline constexpr uint32_t DT_WORDBREAK = 0x10;     // lines broken at spaces to fit the width
inline constexpr uint32_t DT_SINGLELINE = 0x20;    // "\n" does not start a line
inline constexpr uint32_t DT_NOCLIP = 0x100;
inline constexpr uint32_t DT_NOPREFIX = 0x800;
inline constexpr uint32_t DT_END_ELLIPSIS = 0x8000;
inline constexpr uint32_t DT_WORD_ELLIPSIS = 0x40000;  // a line too wide ends in "..."

// The largest surface side.
inline constexpr int kMaxTextSurfaceSide = 8192;

struct TextRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct TextSurface {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;  // RGB555, rows top to bottom
};

struct TextExtent {
  int width = 0;   // the sum of the characters' advances
  int height = 0;  // the font's cell height
};

// 0x00BBGGRR -> RGB555.
constexpr uint16_t ColourTo555(uint32_t colour) {
  return uint16_t(((colour & 0xF8) << 7) | ((colour >> 6) & 0x3E0) | ((colour >> 19) & 0x1F));
}

// A surface of width x height pixels, all 0. False for a side outside
// 1..kMaxTextSurfaceSide or when memory runs out.
bool MakeTextSurface(TextSurface* surface, int width, int height);
// Fills the rectangle (clipped to the surface) with a colour.
void FillTextSurface(TextSurface* surface, TextRect rect, uint32_t colour);

// The extent of the text on one line, control characters taking no room.
TextExtent MeasureText(const Font& font, U16View text);

// Lays the text out in the rectangle by the flags and draws it in the
// colour; pixels outside the rectangle (unless DT_NOCLIP) and outside the
// surface are never written. Lines end at "\n" and "\r\n" (unless
// DT_SINGLELINE) and, with DT_WORDBREAK, at the last space that lets a line
// fit (a word wider than the rectangle is broken between characters).
// Returns the height of the drawn text: lines times the cell height, and
// with DT_VCENTER or DT_BOTTOM the distance from the rectangle's top to the
// bottom of the text. Surface may be null to only compute the result.
int DrawText(TextSurface* surface, const Font& font, U16View text, TextRect rect, uint32_t format, uint32_t colour);

// Where each character of the text (control characters left out) is drawn
// from, for tests and debug programs: the face's file, the glyph (0 is the
// missing-glyph box), and that face's cap height in pixels as drawn.
struct GlyphSource {
  char32_t code = 0;
  std::string file;
  uint32_t glyph = 0;
  int capHeight = 0;
};
std::vector<GlyphSource> DescribeGlyphs(const Font& font, U16View text);

}  // namespace plat

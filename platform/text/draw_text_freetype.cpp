// DrawText and text measurement with FreeType, monochrome glyphs.
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <new>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/text/draw_text.h"
#include "platform/text/font_files.h"
#include "platform/text/freetype_face.h"
#include "platform/text/freetype_library.h"
#include "platform/text/text_layout.h"

namespace plat {
namespace {

// FreeType faces are not safe to share between threads: every use of the
// engine holds this lock.
std::mutex& EngineLock() {
  // A local static is built on first use, and C++ makes that safe when two threads arrive
  // together. The mutex is not recursive: the public functions take it once and the helpers below
  // expect it to be held.
  static std::mutex lock;
  return lock;
}

struct Engine {
  fonts::FreeTypeLibrary library = fonts::OpenFreeTypeLibrary();
  std::map<std::string, fonts::FreeTypeFace> faces;   // by file
  std::map<std::pair<U16, bool>, std::string> files;  // (face, bold) -> file
};

Engine& GetEngine() {
  static Engine engine;
  return engine;
}

FT_Face FaceForFile(Engine& engine, const std::string& file) {
  if (file.empty()) return nullptr;
  auto found = engine.faces.find(file);
  if (found == engine.faces.end())
    found = engine.faces.emplace(file, fonts::OpenFreeTypeFace(engine.library.get(), file)).first;
  return found->second.get();
}

std::string FileFor(Engine& engine, U16View face, bool bold) {
  // The requested name and weight are the key, so the font file search runs once per pair and
  // later calls cost a map lookup.
  const std::pair<U16, bool> key{U16(face), bold};
  auto found = engine.files.find(key);
  if (found == engine.files.end()) found = engine.files.emplace(key, fonts::FontFileFor(face, bold)).first;
  return found->second;
}

// A font made ready for one call: its face at the size, its metrics, and
// the faces drawing characters it lacks, each at the size that gives it
// the face's cap height.
struct SizedFont {
  FT_Face primary = nullptr;
  U16 face;
  bool bold = false;
  int lineHeight = 0;
  int ascent = 0;
  double capHeight = 0;  // pixels
  std::map<char32_t, FT_Face> fallbacks;  // the characters asked for in this call
  std::map<FT_Face, bool> sized;          // fallback faces set to this call's size
};

// Units of the face's line: the Windows ascent and descent when the face
// has them, as the phone measures cell heights.
void CellUnits(FT_Face face, int* ascentUnits, int* cellUnits) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // A missing or all-zero table falls through to the face's own ascender and descender. The
  // descender is normally negative, so subtracting it adds its depth; the minimum of 1 protects
  // the division in SetSize.
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    *ascentUnits = os2->usWinAscent;
    *cellUnits = os2->usWinAscent + os2->usWinDescent;
  } else {
    *ascentUnits = face->ascender;
    *cellUnits = std::max(1, face->ascender - face->descender);
  }
}

// The height of the face's capitals in its units: as its OS/2 table states
// it, else the top of its "H", else seven tenths of the em.
int CapUnits(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version >= 2 && os2->sCapHeight > 0) return os2->sCapHeight;
  const FT_UInt h = FT_Get_Char_Index(face, u'H');
  if (h != 0 && FT_Load_Glyph(face, h, FT_LOAD_NO_SCALE) == 0 && face->glyph->metrics.horiBearingY > 0)
    return int(face->glyph->metrics.horiBearingY);
  return std::max(1, face->units_per_EM * 7 / 10);
}

// Sets the face so that its cell is `cell` pixels (cell > 0) or its em is
// -cell pixels; returns the em size in 26.6 pixels.
FT_F26Dot6 SetSize(FT_Face face, int cell) {
  int ascentUnits = 0, cellUnits = 1;
  CellUnits(face, &ascentUnits, &cellUnits);
  // With 2048 units per em and a cell of 2560 units, a height of 20 gives 20 * 64 * 2048 / 2560 =
  // 1024, an em of 16 pixels. A height of -16 gives the same em directly. The 64-bit product keeps
  // large heights from overflowing.
  const FT_F26Dot6 em = cell > 0 ? FT_F26Dot6(int64_t{cell} * 64 * face->units_per_EM / cellUnits)
                                 : FT_F26Dot6(int64_t{-cell} * 64);
  // At 72 dots per inch a point is a pixel, so the size is passed in 1/64 pixels; the width of 0
  // means the same as the height. The size set is at least one pixel, while the em returned is the
  // one computed.
  FT_Set_Char_Size(face, 0, std::max<FT_F26Dot6>(em, 64), 72, 72);
  return em;
}

// Sets a fallback face so that its capitals stand as high as the font's.
void SetFallbackSize(FT_Face face, double capHeight) {
  const double em = capHeight * face->units_per_EM / CapUnits(face);
  FT_Set_Char_Size(face, 0, std::max<FT_F26Dot6>(FT_F26Dot6(std::lround(em * 64)), 64), 72, 72);
}

bool Prepare(const Font& font, SizedFont* sized) {
  Engine& engine = GetEngine();
  sized->bold = font.weight >= kBoldWeight;
  sized->face = font.face;
  sized->primary = FaceForFile(engine, FileFor(engine, font.face, sized->bold));
  if (sized->primary == nullptr) sized->primary = FaceForFile(engine, fonts::FallbackFontFile(sized->bold));
  if (sized->primary == nullptr) return false;

  int cell = font.height == 0 ? kDefaultFontHeight : std::clamp(font.height, -kMaxFontHeight, kMaxFontHeight);
  const FT_F26Dot6 em = SetSize(sized->primary, cell);
  int ascentUnits = 0, cellUnits = 1;
  CellUnits(sized->primary, &ascentUnits, &cellUnits);
  const double pixelsPerUnit = double(em) / 64.0 / sized->primary->units_per_EM;
  sized->lineHeight = cell > 0 ? cell : int(std::lround(cellUnits * pixelsPerUnit));
  sized->ascent = int(std::lround(ascentUnits * pixelsPerUnit));
  sized->capHeight = CapUnits(sized->primary) * pixelsPerUnit;
  return true;
}

// The face and glyph that draw a code point: the font's own face when it
// has the character, else the face fontconfig finds for it (glyph 0, the
// missing-glyph box of the font's face, when none has it).
std::pair<FT_Face, FT_UInt> GlyphFor(SizedFont& font, char32_t code) {
  const FT_UInt index = FT_Get_Char_Index(font.primary, code);
  if (index != 0) return {font.primary, index};
  auto found = font.fallbacks.find(code);
  if (found == font.fallbacks.end()) {
    FT_Face face = FaceForFile(GetEngine(), fonts::CharacterFontFile(font.face, font.bold, code));
    if (face == font.primary) face = nullptr;
    found = font.fallbacks.emplace(code, face).first;
  }
  FT_Face face = found->second;
  const FT_UInt other = face != nullptr ? FT_Get_Char_Index(face, code) : 0;
  if (other == 0) return {font.primary, 0};
  if (!font.sized[face]) {
    SetFallbackSize(face, font.capHeight);
    font.sized[face] = true;
  }
  return {face, other};
}

constexpr int kLoadFlags = FT_LOAD_TARGET_MONO;

int Advance(SizedFont& font, char32_t code) {
  if (code < 0x20) return 0;
  auto [face, index] = GlyphFor(font, code);
  if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return 0;
  return int((face->glyph->advance.x + 32) >> 6);
}

// The code points of the text, one per unit: a pair's second half is 0.
std::vector<char32_t> CodePoints(U16View text) {
  // The result is as long as the text, so an index into one is an index into the other. DrawText
  // relies on this when it uses the layout's line ranges on the code points.
  std::vector<char32_t> codes(text.size(), 0);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      codes[i] = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
      codes[++i] = 0;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // Half a pair on its own becomes the replacement character.
      codes[i] = 0xFFFD;
    } else {
      codes[i] = c;
    }
  }
  return codes;
}

struct Clip {
  int left, top, right, bottom;
};

// Draws one glyph with its origin on the baseline at (x, y); returns the
// advance.
int DrawGlyph(TextSurface* surface, SizedFont& font, char32_t code, int x, int y, const Clip& clip,
              uint16_t pixel) {
  if (code < 0x20) return 0;
  auto [face, index] = GlyphFor(font, code);
  if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return 0;
  FT_GlyphSlot slot = face->glyph;
  const int advance = int((slot->advance.x + 32) >> 6);
  if (surface == nullptr || FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return advance;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return advance;
  const int left = x + slot->bitmap_left;
  const int top = y - slot->bitmap_top;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int py = top + int(row);
    if (py < clip.top || py >= clip.bottom) continue;
    const unsigned char* bits = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int px = left + int(column);
      if (px < clip.left || px >= clip.right) continue;
      if (bits[column >> 3] & (0x80 >> (column & 7))) surface->pixels[size_t(py) * surface->width + px] = pixel;
    }
  }
  return advance;
}

// The file a face was opened from.
std::string FileOf(Engine& engine, FT_Face face) {
  for (const auto& [file, held] : engine.faces)
    if (held.get() == face) return file;
  return "";
}

}  // namespace

std::vector<GlyphSource> DescribeGlyphs(const Font& font, U16View text) {
  std::lock_guard<std::mutex> hold(EngineLock());
  SizedFont sized;
  std::vector<GlyphSource> sources;
  if (!Prepare(font, &sized)) return sources;
  for (char32_t code : CodePoints(text)) {
    if (code < 0x20) continue;
    auto [face, index] = GlyphFor(sized, code);
    GlyphSource source{code, FileOf(GetEngine(), face), index, 0};
    // The capitals as drawn: the top of the face's "H" at this size.
    const FT_UInt h = FT_Get_Char_Index(face, u'H');
    if (h != 0 && FT_Load_Glyph(face, h, kLoadFlags) == 0)
      source.capHeight = int((face->glyph->metrics.horiBearingY + 32) >> 6);
    else
      source.capHeight = int(std::lround(double(CapUnits(face)) * face->size->metrics.y_ppem / face->units_per_EM));
    sources.push_back(std::move(source));
  }
  return sources;
}

bool MakeTextSurface(TextSurface* surface, int width, int height) {
  *surface = TextSurface{};
  // The surface was emptied just above, so a failure leaves it with no size and no pixels.
  if (width < 1 || height < 1 || width > kMaxTextSurfaceSide || height > kMaxTextSurfaceSide) return false;
  try {
    // The factors are widened before multiplying, and the sides are set only after the memory is
    // there, so they always agree with the pixel count.
    surface->pixels.assign(size_t(width) * size_t(height), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  surface->width = width;
  surface->height = height;
  return true;
}

void FillTextSurface(TextSurface* surface, TextRect rect, uint32_t colour) {
  // The smaller side is taken as the left one, so a rectangle given back to front fills the same
  // area; the same goes for top and bottom.
  const int left = std::max(0, std::min(rect.left, rect.right));
  const int right = std::min(surface->width, std::max(rect.left, rect.right));
  const int top = std::max(0, std::min(rect.top, rect.bottom));
  const int bottom = std::min(surface->height, std::max(rect.top, rect.bottom));
  const uint16_t pixel = ColourTo555(colour);
  for (int y = top; y < bottom; ++y)
    std::fill_n(surface->pixels.begin() + ptrdiff_t(y) * surface->width + left, std::max(0, right - left), pixel);
}

TextExtent MeasureText(const Font& font, U16View text) {
  std::lock_guard<std::mutex> hold(EngineLock());
  SizedFont sized;
  if (!Prepare(font, &sized)) return TextExtent{};
  // The height is set before any character is looked at, so empty text still measures one line
  // high.
  TextExtent extent{0, sized.lineHeight};
  for (char32_t code : CodePoints(text))
    if (code != 0) extent.width += Advance(sized, code);
  return extent;
}

int DrawText(TextSurface* surface, const Font& font, U16View text, TextRect rect, uint32_t format, uint32_t colour) {
  std::lock_guard<std::mutex> hold(EngineLock());
  SizedFont sized;
  if (!Prepare(font, &sized)) return 0;
  const std::vector<char32_t> codes = CodePoints(text);
  // The second half of a pair keeps an advance of 0, so its character is counted once.
  std::vector<int> advances(codes.size(), 0);
  for (size_t i = 0; i < codes.size(); ++i)
    if (codes[i] != 0) advances[i] = Advance(sized, codes[i]);
  // Layout is told the room for three dots, the same three drawn after a shortened line below.
  const int dotWidth = Advance(sized, u'.');
  const int boxWidth = rect.right - rect.left;
  const std::vector<textlayout::Line> lines = textlayout::Layout(text, advances, boxWidth, format, 3 * dotWidth);

  const int lineHeight = sized.lineHeight;
  int offset = 0;
  if (format & DT_SINGLELINE) {
    // Only single-line text is moved down. With a box 30 high and a line of 20, centring gives an
    // offset of 5 and a result of 25. Text taller than the box gets a negative offset and starts
    // above it.
    if (format & DT_VCENTER) offset = (rect.bottom - rect.top - lineHeight) / 2;
    else if (format & DT_BOTTOM) offset = rect.bottom - rect.top - lineHeight;
  }
  const int drawnHeight = int(lines.size()) * lineHeight;
  const int result = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? offset + drawnHeight
                                                                                       : drawnHeight;
  if (surface == nullptr) return result;

  // The clip begins as the whole surface and is only ever narrowed, so DT_NOCLIP lifts the
  // rectangle's limit but not the surface's.
  Clip clip{0, 0, surface->width, surface->height};
  if (!(format & DT_NOCLIP)) {
    clip.left = std::max(clip.left, rect.left);
    clip.top = std::max(clip.top, rect.top);
    clip.right = std::min(clip.right, rect.right);
    clip.bottom = std::min(clip.bottom, rect.bottom);
  }
  const uint16_t pixel = ColourTo555(colour);
  int top = rect.top + offset;
  for (const textlayout::Line& line : lines) {
    int x = rect.left;
    if (format & DT_CENTER) x += (boxWidth - line.width) / 2;
    else if (format & DT_RIGHT) x += boxWidth - line.width;
    // Glyphs are placed by their baseline, so the ascent is added to the line's top edge.
    const int baseline = top + sized.ascent;
    for (size_t i = line.begin; i < line.end; ++i)
      if (codes[i] != 0) x += DrawGlyph(surface, sized, codes[i], x, baseline, clip, pixel);
    if (line.ellipsis)
      for (int dot = 0; dot < 3; ++dot) x += DrawGlyph(surface, sized, u'.', x, baseline, clip, pixel);
    top += lineHeight;
  }
  return result;
}

}  // namespace plat

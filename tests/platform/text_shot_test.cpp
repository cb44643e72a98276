// Renders sample texts at 14 px regular and bold, as the player's lists
// and captions use them, and writes the picture to
// build*/shots/text_sample.png for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/text/draw_text.h"
#include "support/picture_encoder.h"

namespace {

using namespace plat;

// Counts the pixels in rows top to bottom - 1 that differ from the background. The comparison is
// exact, so the background must be given in the surface's own 15-bit form, not as a 24-bit colour.
int InkCount(const TextSurface& s, int top, int bottom, uint16_t background) {
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < s.width; ++x) count += s.pixels[size_t(y) * s.width + x] != background;
  return count;
}

TEST(TextShot, SampleTextsRegularAndBold) {
  const char16_t* samples[] = {
      u"Now Playing \u2013 Songs, Artists & Albums",
      u"The quick brown fox jumps over the lazy dog",
      u"0123456789 (4:05) -1:23 \u00C9t\u00E9 \u00DFharp",
  };
  // Seven rows: three regular, three bold and one caption. Each row leaves 2 pixels above and
  // below the 14-pixel text.
  const int rowHeight = 18;
  TextSurface s;
  ASSERT_TRUE(MakeTextSurface(&s, 320, rowHeight * 7));
  FillTextSurface(&s, {0, 0, 320, s.height}, 0x0A0A0A);
  // Rows 3 to 5, pixels 54 to 107, turn white for the bold samples; the caption row below stays
  // dark.
  FillTextSurface(&s, {0, rowHeight * 3, 320, rowHeight * 6}, 0xFFFFFF);
  int y = 0;
  for (int weight : {FW_NORMAL, FW_BOLD}) {
    const uint32_t colour = weight == FW_NORMAL ? 0xFFFFFF : 0x0A0A0A;
    for (const char16_t* text : samples) {
      DrawText(&s, MakeFont(14, weight), text, {4, y + 2, 316, y + 2 + 14}, DT_SINGLELINE | DT_WORD_ELLIPSIS,
               colour);
      y += rowHeight;
    }
  }
  // After six samples y is 108, the top of the last row.
  DrawText(&s, MakeFont(14, FW_NORMAL), u"Centred caption", {0, y, 320, y + rowHeight},
           DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0xC8C8C8);

  // Bold takes more ink than regular for the same texts.
  EXPECT_GT(InkCount(s, rowHeight * 3, rowHeight * 6, ColourTo555(0xFFFFFF)),
            InkCount(s, 0, rowHeight * 3, ColourTo555(0x0A0A0A)));

  fixture::Bytes rgba(size_t(s.width) * s.height * 4);
  for (size_t i = 0; i < s.pixels.size(); ++i) {
    const uint16_t p = s.pixels[i];
    // Stretches 5 bits to 8: 31 becomes 255 and 16 becomes 131. Multiplying before dividing
    // matters, since 255 / 31 is 8 in whole numbers and white would end at 248.
    rgba[i * 4 + 0] = uint8_t(((p >> 10) & 0x1F) * 255 / 31);
    rgba[i * 4 + 1] = uint8_t(((p >> 5) & 0x1F) * 255 / 31);
    rgba[i * 4 + 2] = uint8_t((p & 0x1F) * 255 / 31);
    rgba[i * 4 + 3] = 255;
  }
  const auto folder = std::filesystem::path(ORVAN_BINARY_DIR) / "shots";
  // The stream does not create folders, so the folder has to exist before the file is opened.
  std::filesystem::create_directories(folder);
  const fixture::Bytes png = fixture::EncodePng(rgba, uint32_t(s.width), uint32_t(s.height));
  std::ofstream((folder / "text_sample.png").string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

}  // namespace

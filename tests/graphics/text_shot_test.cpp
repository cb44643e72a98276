// Sample texts at 14 px, regular and bold, rendered the way the interface
// does it (into Bitmaps, then blitted keyed onto the screen) and shown. The
// displayed frame is written to build*/shots/text_sample.png for a person to
// look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "orvan/graphics/primitives.h"
#include "orvan/graphics/text_render.h"
#include "platform/display/display_shot.h"
#include "screen_fixture.h"

namespace orvan {
namespace {

TEST(TextShot, SampleTextsRegularAndBold) {
  Screen screen;
  ASSERT_TRUE(testing::OpenTestScreen(screen, {.width = 240, .height = 320}));
  testing::ScreenGuard guard{screen};
  // Dark top half, white bottom half, as lists and the Now Playing screen.
  for (uint32_t i = 0; i < screen.PixelCount; ++i)
    screen.BackBuffer[i] = i < screen.PixelCount / 2 ? MakeColor(kRgb565, 40, 40, 60) : 0xFFFF;

  const char16_t* samples[] = {
      u"Now Playing \u2013 Songs & Albums",
      u"The quick brown fox jumps over",
      u"the lazy dog 0123456789",
      u"(4:05) -1:23 \u00C9t\u00E9 \u00DFharp \u00F1",
  };
  std::set<uint16_t> textColours;
  for (bool dark : {false, true}) {
    // White text keyed on 0x0A0A0A above, dark text keyed on white below.
    const uint32_t colour = dark ? 0x0A0A0A : 0xFFFFFF;
    const uint32_t key = dark ? 0xFFFFFF : 0x0A0A0A;
    int y = dark ? 162 : 0;
    for (int weight : {400, 700}) {
      for (const char16_t* text : samples) {
        Bitmap line;
        ASSERT_TRUE(RenderText(line, screen, 14, weight, colour, text, plat::DT_SINGLELINE | plat::DT_WORD_ELLIPSIS,
                               232, 14, 0, key, false, 0));
        BlitRectToView(line, screen, 4, y, 0, 0, 0, 0, BLIT_KEYED, 32);
        for (int i = 0; i < line.Width * line.Height; ++i) textColours.insert(line.Pixels[i]);
        y += 17;
      }
      y += 4;
    }
  }
  Bitmap caption;
  ASSERT_TRUE(RenderText(caption, screen, 14, 700, 0xFFFFFF, u"Shadowed caption", plat::DT_CENTER, 232, 14, 0, 0,
                         true, 2));
  BlitRectToView(caption, screen, 4, 142, 0, 0, 0, 0, BLIT_KEYED, 32);

  // Only the text colours and the keys: monochrome glyphs leave no fringes.
  EXPECT_EQ(textColours, (std::set<uint16_t>{0x0841, 0xFFFF}));
  ScreenPresent(screen);
  const auto folder = std::filesystem::path(ORVAN_BINARY_DIR) / "shots";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(plat::SaveDisplayShot((folder / "text_sample.png").string()), "");
}

}  // namespace
}  // namespace orvan

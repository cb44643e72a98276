// orvan-skin: all 35 files at both scales, the sizes, frames and alpha the
// screens rely on, and the sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "orvan/core/startup_steps.h"
#include "orvan/core/state/player_state.h"
#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/picture_factory.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/skin/skin_loader.h"
#include "orvan/ui/skin/skin_values.h"
#include "support/run_program.h"
#include "support/temp_device.h"

namespace {

using orvan::Bitmap;

// These three names are not in kSkinPictureNames, so AllFiles() adds them by hand. Together the
// two lists must come to 35, which leaves 32 for kSkinPictureNames.
const char* const kOtherFiles[] = {"ptbutton.png", "buttonG.png", "buttonL.png"};
// The files expected to load without an alpha plane. The first test requires a plane of every name
// not listed here, so a new background has to be added to this list too.
const char* const kOpaque[] = {"sttopbar.png", "pmusic.png", "pmusics.png", "pabg.png"};

std::string Tool() { return std::string(ORVAN_BINARY_DIR) + "/orvan-skin"; }

// Runs the tool anew for each test, once per scale, into skin0 and skin1 on the temporary device.
// The tests read those folders back as host paths or, through Load(), as device paths.
class OrvanSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before any Load(), which hands MainScreen to the picture loader.
    orvan::MainScreen.ImagingFactory = orvan::GetImagingFactory();
    for (int scale : {0, 1}) {
      const std::string folder = device.deviceHost() + "/skin" + std::to_string(scale);
      // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
      // half-written skin.
      ASSERT_EQ(test::RunProgram(Tool() + " --scale " + std::to_string(scale) + " '" + folder + "'").code, 0);
    }
  }
  // The path is a device path: scale 1 and "pback.png" give \skin1\pback.png, the file the tool
  // wrote under deviceHost()/skin1.
  std::unique_ptr<Bitmap> Load(int scale, const std::string& name) {
    auto b = std::make_unique<Bitmap>();
    orvan::LoadPictureFile(*b, orvan::MainScreen, u"\\skin" + plat::FromUtf8(std::to_string(scale)) + u"\\" +
                                                      plat::FromUtf8(name),
                           orvan::kFitNatural, 0, 0);
    return b;
  }
  static std::vector<std::string> AllFiles() {
    std::vector<std::string> names;
    for (const char16_t* name : kSkinPictureNames) names.push_back(plat::ToUtf8(name));
    names.insert(names.end(), std::begin(kOtherFiles), std::end(kOtherFiles));
    return names;
  }
  // Mean brightness (0..255) of the opaque pixels of a rectangle.
  static double Brightness(const Bitmap& b, int x0, int x1) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < b.Height; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = size_t(y) * b.Width + x;
        // Alpha runs from 0 to 32 here, so only fully opaque pixels count. A bitmap without a
        // plane counts whole.
        if (b.Plane && b.Plane[i] < 32) continue;
        const uint16_t p = b.Pixels[i];
        // Pixels hold 5 bits of red, 6 of green and 5 of blue. Each is stretched to 0..255 before
        // averaging: 0x8410 has 16, 32 and 16, which become 131, 129 and 131, a mean of about 130.
        sum += ((p >> 11) * 255 / 31 + ((p >> 5) & 63) * 255 / 63 + (p & 31) * 255 / 31) / 3.0;
        ++n;
      }
    // With no opaque pixel in the rectangle the result is 0, the same as black.
    return n ? sum / n : 0;
  }
  test::TempDevice device;
};

}  // namespace

TEST_F(OrvanSkinTest, AllFilesAtBothScalesScale1Doubled) {
  const std::vector<std::string> names = AllFiles();
  ASSERT_EQ(names.size(), 35u);
  // The count finds a file that no list names; the loop after it finds a listed name that does not
  // load.
  for (int scale : {0, 1})
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(device.deviceHost() + "/skin" + std::to_string(scale)),
                            std::filesystem::directory_iterator()),
              35);
  for (const std::string& name : names) {
    const auto small = Load(0, name), large = Load(1, name);
    // Checked first because an empty bitmap would pass the doubling checks, 0 being twice 0.
    ASSERT_GT(small->Width, 0) << name;
    EXPECT_EQ(large->Width, 2 * small->Width) << name;
    EXPECT_EQ(large->Height, 2 * small->Height) << name;
    const bool opaque = std::find(std::begin(kOpaque), std::end(kOpaque), name) != std::end(kOpaque);
    EXPECT_EQ(orvan::BitmapHasPlane(*small), !opaque) << name << ": icons carry alpha, backgrounds do not";
  }
}

TEST_F(OrvanSkinTest, SizesAndFramesTheScreensRelyOn) {
  // Bars are one column stretched: every column alike, light to dark.
  const auto bar = Load(0, "sttopbar.png");
  // Each pixel is compared with the first one of its own row, so rows may differ but columns may
  // not.
  for (int y = 0; y < bar->Height; ++y)
    for (int x = 1; x < bar->Width; ++x) ASSERT_EQ(bar->Pixels[y * bar->Width + x], bar->Pixels[y * bar->Width]);
  EXPECT_NE(bar->Pixels[bar->Width * 2], bar->Pixels[bar->Width * (bar->Height - 1)]);

  // Strips are cut into equal frames, so the width must divide by the frame count: 4 for repeat, 3
  // for shuffle, 7 for the connection icons, 2 for the halves of pubuttons.png.
  EXPECT_EQ(Load(0, "prepeat.png")->Width % 4, 0);
  EXPECT_EQ(Load(0, "pshuffle.png")->Width % 3, 0);
  const auto connection = Load(0, "conicon.png");
  EXPECT_EQ(connection->Width % 7, 0);
  EXPECT_LE(connection->Height, 15);
  EXPECT_LE(Load(0, "pplay.png")->Width, 44);
  EXPECT_EQ(Load(0, "pubuttons.png")->Width % 2, 0);

  // The status icons: at their offsets, the battery frame hollow where the
  // fill goes and light around it.
  const auto system = Load(0, "system.png");
  EXPECT_LE(system->Height, 16);
  EXPECT_GE(system->Width, 206 + 17);
  for (int y = 5; y < 11; ++y)
    for (int x = 3; x < 17; ++x) EXPECT_EQ(system->Plane[y * system->Width + x], 0) << x << "," << y;
  // One point on each side of the hollow: left, right, above and below. Each must be fully opaque.
  for (auto [x, y] : {std::pair{1, 8}, {18, 8}, {10, 3}, {10, 12}}) {
    EXPECT_EQ(system->Plane[y * system->Width + x], 32) << x << "," << y;
    // Only red is looked at: its five bits must be at least 25 of 31, about 205 of 255.
    EXPECT_GT(system->Pixels[y * system->Width + x] >> 11, 24) << x << "," << y;
  }

  // The back button widens by its middle column: it must be plain there.
  const auto back = Load(0, "pback.png");
  for (int y = 0; y < back->Height; ++y)
    for (int dx : {-1, 1}) {
      // For a width of 21 the middle is column 10, compared with 9 and 11. Adding a dx of -1 to
      // the unsigned index wraps round and still gives the column before.
      const size_t mid = size_t(y) * back->Width + back->Width / 2;
      EXPECT_EQ(back->Pixels[mid + dx], back->Pixels[mid]) << y;
      EXPECT_EQ(back->Plane[mid + dx], back->Plane[mid]) << y;
    }

  // Two-half buttons: light menu buttons, the dark last one, light About
  // buttons; no taller or wider than their screens leave room for.
  for (const char* name : {"buttonG.png", "buttonL.png", "ptbutton.png"}) {
    const auto b = Load(0, name);
    EXPECT_EQ(b->Width % 2, 0) << name;
    EXPECT_LE(b->Height, 48) << name;
    // The left half is the normal state and the right half the pressed one, so only the left is
    // measured.
    const double normal = Brightness(*b, 0, b->Width / 2);
    if (std::string(name) == "buttonL.png") EXPECT_LT(normal, 80) << name;
    else EXPECT_GT(normal, 170) << name;
  }
  EXPECT_LE(Load(0, "ptbutton.png")->Width / 2, 110);

  // Their pressed halves are drawn over the caption: a frame, and in the
  // middle no more than a faint wash, so the caption shows while held.
  for (int scale : {0, 1})
    for (const char* name : {"buttonG.png", "buttonL.png", "ptbutton.png"}) {
      const auto b = Load(scale, name);
      // For a 160 x 30 picture the pressed half starts at column 80, and the faint area checked is
      // columns 100 to 139 in rows 10 to 19.
      const int half = b->Width / 2, w = b->Width;
      const int edge = 1 << scale;  // the frame's border, one design unit in
      for (int y = b->Height / 3; y < b->Height * 2 / 3; ++y)
        for (int x = half + half / 4; x < half + half * 3 / 4; ++x)
          ASSERT_LT(b->Plane[size_t(y) * w + x], 10) << name << " at " << scale << ": " << x << "," << y;
      EXPECT_EQ(b->Plane[size_t(b->Height / 2) * w + half + edge + 1], 32) << name << " at " << scale;
      EXPECT_EQ(b->Plane[size_t(b->Height / 2) * w + half / 2], 32) << name << ": the normal half stays opaque";
    }
}

TEST_F(OrvanSkinTest, SheetAndUsage) {
  const std::string sheet = device.root() + "/sheet.png";
  ASSERT_EQ(test::RunProgram(Tool() + " --sheet '" + sheet + "' '" + device.deviceHost() + "/skin1' --zoom 2").code, 0);
  std::ifstream in(sheet, std::ios::binary);
  // Starts as eight zero bytes, so a sheet that is missing or cut short cannot match the PNG
  // signature.
  std::string signature(8, '\0');
  in.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
  // The exit codes differ: 2 for a scale the tool does not take, 1 for a skin folder that is not
  // there.
  EXPECT_EQ(test::RunProgram(Tool() + " --scale 2 x 2>/dev/null").code, 2);
  EXPECT_EQ(test::RunProgram(Tool() + " --sheet x.png '" + device.root() + "/none' 2>/dev/null").code, 1);
}

TEST_F(OrvanSkinTest, TheSkinLoadsWholeAtItsScale) {
  const std::string gfx = device.deviceHost() + "/Program Files/Orvan/gfx";
  for (int s : {0, 1}) {
    // The copy below does not overwrite, so files left from scale 0 would make it throw at scale
    // 1.
    std::filesystem::remove_all(gfx);
    std::filesystem::create_directories(gfx);
    std::filesystem::copy(device.deviceHost() + "/skin" + std::to_string(s), gfx);
    // The screen's measures are set by hand, before the graphics load. At scale 1 they are a 480 x
    // 640 screen, a 420 cover and a 66 thumbnail.
    ScreenScaleShift = s;
    ScreenWidth = 240 << s;
    ScreenHeight = 320 << s;
    CoverSize = 210 << s;
    ThumbSize = uint8_t(33 << s);
    TextHeight = uint8_t(13 << s);
    PanelStripHeight = uint8_t(60 << s);
    ScaledPixel = uint8_t(1 << s);
    StatusBarHeight = 16 << s;
    LoadGraphics();
    LoadLanguage();
    for (const Bitmap* b :
         {&TopBarImage, &PlayImage, &PauseImage, &ForwardImage, &BackwardImage, &PressedImage, &RepeatImage,
          &ShuffleImage, &BarButtonImage, &SmallBarButtonImage, &PlayingMarkImage, &ListShuffleImage,
          &ListShuffleAlbumsImage, &BackButtonImage, &SongBarButtonsImage, &DefaultCoverImage, &DefaultThumbImage,
          &SmallPlayImage, &SmallPauseImage, &BarOnImage, &BarOffImage, &SmallBarOnImage, &SmallBarOffImage,
          &FlowPlayImage, &FlowPauseImage, &FlowInfoImage, &AlbumBackImage, &SubButtonImage, &SystemIconsImage,
          &ConnectionIconsImage, &ArrowImage, &FolderIconImage, &NowPlayingButtonImage, &PanelStrip, &BotBarStrip})
      EXPECT_GT(b->Width, 0) << s;
    EXPECT_EQ(TopBarImage.Height, 50 << s);
    // Multiplying back shows a remainder lost in the division: a 50 wide strip cut into frames of
    // 12 would give only 48.
    EXPECT_EQ(RepeatFrameWidth * 4, RepeatImage.Width);
    EXPECT_EQ(ShuffleFrameWidth * 3, ShuffleImage.Width);
    EXPECT_EQ(ConnectionIconWidth * 7, ConnectionIconsImage.Width);
    EXPECT_EQ(SongBarButtonHalf * 2, SongBarButtonsImage.Width);
    EXPECT_EQ(DefaultCoverImage.Width, 210 << s);
    EXPECT_EQ(DefaultThumbImage.Width, 33 << s);
    // The header buttons fit the header bar, the Now Playing caption its button.
    EXPECT_LE(BackButtonImage.Height, 36 << s);
    EXPECT_LE(NowPlayingButtonImage.Height, 36 << s);
    EXPECT_GT(MarqueeLabel.boxWidth, 80 << s);
  }
}

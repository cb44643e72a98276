/*
 * Opens the shared MainScreen once per process, sets the global interface sizes for 480 x 640 and
 * fills a snapshot with repeatable noise, so the first frame benchmark to run does the setup and
 * the rest reuse it.
 */
#include "bench/frames/frame_scene.h"

#include <random>

#include "orvan/core/state/player_state.h"
#include "orvan/graphics/picture_factory.h"
#include "orvan/graphics/screen.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/interface_objects.h"
#include "platform/display/display_setup.h"
#include "platform/run/config.h"

FrameScene& TheFrameScene() {
  // Never deleted. Later calls skip the setup, so they do not restore globals a benchmark has
  // changed.
  static FrameScene* scene = [] {
    auto* s = new FrameScene;
    constexpr int kW = 480, kH = 640, kShift = 1;
    plat::GetConfig().screenWidth = kW;
    plat::GetConfig().screenHeight = kH;
    plat::ResetDisplay();
    uint8_t access = orvan::kAccessRawFrameBuffer;
    orvan::ScreenOpen(orvan::MainScreen, plat::Hwnd::None, access);
    orvan::MainScreen.ImagingFactory = orvan::GetImagingFactory();
    ScreenWidth = kW;
    ScreenHeight = kH;
    ScreenScaleShift = kShift;
    // The shift doubles each base size: 16 becomes 32, and the bottom bar starts at 640 - 80 =
    // 560.
    StatusBarHeight = 16 << kShift;
    TopBarHeight = 50 << kShift;
    ScaledPixel = 1 << kShift;
    RowTextHeight = uint8_t(14 << kShift);
    TitleTextHeight = uint8_t(15 << kShift);
    BotBarTop = kH - (40 << kShift);
    std::mt19937 random(7);
    orvan::BitmapCreate(s->snapshot, orvan::MainScreen, kW, kH, 0, false, 0);
    for (int i = 0; i < kW * kH; i++) s->snapshot.Pixels[i] = uint16_t(random());
    return s;
  }();
  return *scene;
}

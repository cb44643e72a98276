/*
 * Draws the folder browser's header and screen and slides the browser in when it opens.
 * PrepareFolderBrowser builds the hint and header strip that the header drawing uses, and captures
 * the old screen. It must therefore run before SlideInFolderBrowser, which captures the browser
 * and moves it over that first snapshot.
 */
#include "orvan/ui/browser/folder_browser.h"

#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/text_render.h"
#include "orvan/graphics/transforms.h"
#include "orvan/ui/bars/bar_records.h"
#include "orvan/ui/bars/marquee_label.h"
#include "orvan/ui/bars/press_fade.h"
#include "orvan/ui/bars/top_buttons.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screen_shown.h"
#include "orvan/ui/screens/transitions.h"
#include "orvan/ui/skin/interface_texts.h"

namespace {

// Zero width and height stand for the whole picture; 32 is full opacity.
void BlitKeyed(const orvan::Bitmap& picture, int x, int y) {
  orvan::BlitRectToView(picture, orvan::MainScreen, x, y, 0, 0, 0, 0, orvan::BLIT_KEYED, 32);
}

}  // namespace

void DrawFolderBrowserHeader() {
  const int s = ScreenScaleShift;
  orvan::BlitToScreen(BrowserHeaderStrip, orvan::MainScreen, 0, StatusBarHeight, ScreenWidth, 0, orvan::SRCCOPY, 32);
  BlitKeyed(BrowseHintImage, 0, StatusBarHeight + (36 << s));
  DrawMarqueeLabel(MarqueeLabel, 0, StatusBarHeight, 32);
  // The root has no parent folder, so neither the Up button nor its highlight is drawn there.
  if (BrowsePath != u"\\") {
    BlitKeyed(BackButtonImage, 0, BrowserButtonY);
    DrawPressFade(UpPressed, 0, BrowserButtonY, BackButtonImage.Width, BackButtonImage.Height, 30);
  }
  // The same condition lets PressNowPlayingButton accept a press, so the button reacts only while
  // it is visible.
  if (NowPlayingAlpha == 32) {
    BlitKeyed(NowPlayingButtonImage, NowPlayingButtonX, BrowserButtonY);
    DrawPressFade(NowPlayingPressed, NowPlayingButtonX, BrowserButtonY, NowPlayingButtonImage.Width,
                  NowPlayingButtonImage.Height, 30);
  }
}

void DrawFolderBrowserScreen() {
  // The bars come after the list and so lie on top of it.
  orvan::ScreenClear(orvan::MainScreen, 255);
  DrawFolderList();
  DrawStatusBar();
  DrawBotBar(0);
  DrawCreditLine();
}

void PrepareFolderBrowser() {
  const int s = ScreenScaleShift;
  if (!orvan::RenderText(BrowseHintImage, orvan::MainScreen, 12 << s, 300, 0xFFFFFF, s_BrowseHints,
                         plat::DT_CENTER | plat::DT_WORDBREAK, ScreenWidth, 24 << s, 0, 0x0A0A0A, false, 0))
    orvan::BitmapRelease(BrowseHintImage, false);
  // The strip's height depends on the hint's, so the hint is rendered first. At s = 0 a hint 24
  // high gives 62: it starts at 36 and leaves 2 pixels below.
  if (!orvan::ResizeBitmap(BrowserHeaderStrip, orvan::MainScreen, TopBarImage, 1, BrowseHintImage.Height + (38 << s),
                           false))
    orvan::BitmapRelease(BrowserHeaderStrip, false);
  // The screen being left, for the slide.
  orvan::LoadPicture(ScreenSnapshot1, orvan::MainScreen, nullptr, 0, 0, 0);
}

void SlideInFolderBrowser() {
  // Set before the early return, so the bottom bar is switched on even when no slide is shown.
  Settings.BotBarShown = 1;
  if (!ScreenShowsFrames()) return;
  SnapshotFolderBrowser(ScreenSnapshot2);
  // The browser comes in from the left over the screen it was opened from.
  SlideScreens(ScreenSnapshot2, ScreenSnapshot1, 0, 0, 0, 0, kSlideBack, kBarFixed);
}

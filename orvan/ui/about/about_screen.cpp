// The About page as a screen: opened from the More menu over the current
// screen, drawn by the frame tick, left by its Donate or Cancel button.
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/services.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/screen.h"
#include "orvan/ui/about/about_page.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/skin/interface_texts.h"
#include "platform/run/shell.h"
#include "orvan/ui/about/about_screen.h"

namespace {

constexpr uint32_t kTextColour = 0x0A0A0A;
// The bronze accent (red B8, green 88, blue 40), written blue first as the
// renderer takes its colours.
constexpr uint32_t kAccentColour = 0x4088B8;
constexpr uint32_t kBackground = 0xFFFFFF;

constexpr char16_t kTitle[] = u"About Orvan";
constexpr char16_t kLicenceHeading[] = u"Licence";
constexpr char16_t kLicenceText[] =
    u"Orvan is free software. You may use it, copy it and hand it on to others at no cost, "
    u"as long as this notice goes with every copy. If Orvan keeps you company on the way to "
    u"work or on a long evening, a small donation helps us keep it going.";
constexpr char16_t kDisclaimerHeading[] = u"No Warranty";
constexpr char16_t kDisclaimerText[] =
    u"Orvan comes as it is, without any warranty. We have taken care that it treats your "
    u"music and your phone well, but you use it at your own risk: we cannot be held "
    u"responsible for lost files, settings or anything else it might cost you.";

}  // namespace

void OpenAboutScreen() {
  const int s = ScreenScaleShift;
  const int w = ScreenWidth, h = ScreenHeight;
  BuildAboutPage(AboutPage, orvan::MainScreen, w, h, StatusBarHeight, 20 << s, 12 << s, 18 << s, kTextColour,
                 kAccentColour, kBackground, ProgramFolder, kTitle, kLicenceHeading, kLicenceText, kDisclaimerHeading,
                 kDisclaimerText, s_Donate, s_Cancel);
  AboutPageSetClip(AboutPage, 0, StatusBarHeight, w, h);
  Settings.PrevScreenState = Settings.ScreenState;
  SetScreen(Screen::About);
  Settings.BotBarShown = 0;
  if (DebugOn)
    DebugPrint(u"ABOUT maxClipY=%d realMin=%d realMax=%d", AboutPage.lowerLimit, StatusBarHeight + h / 8,
               AboutPage.lowerLimit - StatusBarHeight - h / 8);
}

void DrawAboutPage() { DrawAboutPage(AboutPage); }

void TakeAboutAction(int action) {
  if (DebugOn) DebugPrint(u"TakeAboutAction %d", action);
  if (action != kAboutDonate && action != kAboutCancel) return;
  if (action == kAboutDonate) {
    // The address comes from the registry: anything but a web address (a
    // program path, a file) never reaches the shell. Its failure to open
    // the page leaves the page all the same.
    if (plat::IsWebAddress(DonateUrl)) {
      plat::ShellExecuteInfo info;
      info.verb = u"open";
      info.file = DonateUrl;
      info.show = plat::SW_SHOWNORMAL;
      plat::ShellExecuteEx(&info);
    } else if (DebugOn) {
      DebugPrint(u"DonateUrl refused: not an http:// or https:// address");
    }
  }
  Settings.ScreenState = Settings.PrevScreenState;
  Settings.BotBarShown = 1;
  FreeAboutPage(AboutPage);
}

// The pen handling's calls in state 7, on the one page.
int AboutPageTouchDown(int x, int y, int* outY, uint32_t* outTick) {
  return AboutPageTouchDown(AboutPage, x, y, outY, outTick);
}
void AboutPageTouchMove(int x, int y, double delta, int milliseconds) {
  AboutPageTouchMove(AboutPage, x, y, delta, milliseconds);
}
int AboutPageTouchUp(int x, int y, bool slow) { return AboutPageTouchUp(AboutPage, x, y, slow); }
void AboutPageInertiaStep() { AboutPageInertiaStep(AboutPage); }

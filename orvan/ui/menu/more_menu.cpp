/*
 * Fills the shared PopupMenu with the buttons that fit the current screen and carries out the one
 * that was picked. Both halves ask afresh whether the folder browser is shown, so a button number
 * has its right meaning as long as the screen does not change between opening and choosing.
 * Closing just clears the menu's opening flag and leaves the record and its labels standing.
 */
#include "orvan/ui/menu/more_menu.h"

#include "orvan/core/control/player_module.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/about/about_screen.h"
#include "orvan/ui/bars/bottom_bar.h"
#include "orvan/ui/bars/press_fade.h"
#include "orvan/ui/browser/library_root.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/menu/popup_menu.h"
#include "orvan/ui/screens/frame_tick.h"
#include "orvan/ui/skin/interface_texts.h"

namespace {


bool InFolderBrowser() { return IsShown(Screen::FolderBrowser); }

void CloseMenu() { PopupMenu.opening = 0; }

}  // namespace

void OpenMoreMenu() {
  const int s = ScreenScaleShift;
  const bool browser = InFolderBrowser();
  const int count = browser ? 3 : 5;
  PopupMenuInit(PopupMenu, orvan::MainScreen, ScreenWidth, ScreenHeight, 8 << s, count, ProgramFolder);
  // The order of these arrays gives the button numbers that MoreMenuCommand switches on, so an
  // entry added or moved here needs the same change there.
  const plat::U16* browserTexts[] = {&s_About, &s_Quit, &s_Cancel};
  const plat::U16* listTexts[] = {&s_RefreshLibrary, &s_SetLibrary, &s_About, &s_Quit, &s_Cancel};
  const plat::U16* const* texts = browser ? browserTexts : listTexts;
  for (int i = 0; i < count; i++) {
    const bool last = i == count - 1;
    // The last button, Cancel, has white text on near black; the others have near black on light
    // grey.
    PopupMenuSetText(PopupMenu, i, 16 << s, last ? 0xFFFFFF : 0x0A0A0A, last ? 0x0A0A0A : 0xC8C8C8, *texts[i]);
  }
}

void MoreMenuCommand(int i) {
  if (!InFolderBrowser()) {
    switch (i) {
      case 0:
        RefreshLibrary();
        CloseMenu();
        break;
      case 1:
        CloseMenu();
        // Unlike the other choices, this one drops the menu at once instead of letting it slide
        // away, because the page is redrawn right after.
        PopupMenuOpen = 0;
        UpdateFrame();
        // The page again without its bars: the picture the browser slides
        // in over.
        DrawListPage(Settings.ScreenState);
        // Playback is stopped before the queue is emptied, and the index goes to -1 so that it
        // does not point into an empty queue.
        FullStop();
        PlayList.clear();
        CurrentIndex = -1;
        OpenFolderBrowser();
        break;
      case 2:
        CloseMenu();
        OpenAboutScreen();
        break;
      case 3: RequestQuit(); break;  // the menu stays while the program closes
      case 4: CloseMenu(); break;
      default: break;
    }
  } else {
    switch (i) {
      case 0:
        CloseMenu();
        OpenAboutScreen();
        break;
      case 1: RequestQuit(); break;
      case 2: CloseMenu(); break;
      default: break;
    }
  }
  // Reached by every choice, also by a number that has no button.
  pressFadeActive = 0;
}

/*
 * Lays out, draws, slides and hit-tests a column of picture buttons. PopupMenuInit comes first: it
 * loads the pictures, computes the open and closed tops and makes the label and press arrays,
 * after which the labels can be set. PopupMenuSlideStep then draws one frame and moves menuY
 * towards the end chosen by the opening flag. Drawing and touch both take a button's place from
 * PopupMenuButtonTop, so they share one layout. The touch functions only set and clear press
 * marks; acting on the returned index is left to the caller.
 */
#include "orvan/ui/menu/popup_menu.h"

#include <algorithm>

#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/text_render.h"
#include "orvan/graphics/transforms.h"
#include "orvan/ui/hit_rect.h"
#include "platform/text/format.h"

using namespace orvan;

namespace {

int ButtonHeight(const PopupMenuRecord& menu) { return menu.buttonImage.Height; }
int ButtonX(const PopupMenuRecord& menu) { return (menu.width - menu.buttonWidth) >> 1; }

bool InButton(const PopupMenuRecord& menu, int i, int x, int y) {
  const int left = ButtonX(menu), top = PopupMenuButtonTop(menu, i);
  return PointInRect(x, y, left, top, left + menu.buttonWidth, top + ButtonHeight(menu));
}

void LoadSkinPicture(Bitmap& bitmap, const Screen& screen, plat::U16View folder, plat::U16View name) {
  const plat::U16 path = plat::Format(u"%s\\gfx\\%s", folder, name);
  // A picture that fails to load is released, so an earlier one is not kept in its place. Missing
  // button art is dealt with in PopupMenuSlideStep, which closes a menu whose buttons have no
  // height.
  if (!LoadPictureFile(bitmap, screen, path, kFitNatural, 0, 0)) BitmapRelease(bitmap, false);
}

}  // namespace

int PopupMenuButtonTop(const PopupMenuRecord& menu, int i) {
  // With menuY 300, a gap of 16, a button height of 60 and three buttons, the tops are 316, 392
  // and 476; the last would be 468 without its extra half gap.
  int top = menu.menuY + menu.gap + i * (ButtonHeight(menu) + menu.gap);
  if (i == menu.count - 1) top += menu.gap / 2;
  return top;
}

void PopupMenuInit(PopupMenuRecord& menu, Screen& screen, int width, int height, int gap, int count,
                   plat::U16View folder) {
  // A negative count would turn into a huge array size in the casts below.
  count = std::max(count, 0);
  menu.count = count;
  menu.gap = gap;
  menu.screen = &screen;
  menu.width = width;
  menu.height = height;
  LoadSkinPicture(menu.lastButtonImage, screen, folder, u"buttonL.png");
  LoadSkinPicture(menu.buttonImage, screen, folder, u"buttonG.png");
  menu.buttonWidth = menu.buttonImage.Width / 2;
  Bitmap strip;
  LoadSkinPicture(strip, screen, folder, u"sttopbar.png");
  // Three buttons of 60 with a gap of 16 need 260 pixels: the second extra gap leaves room for the
  // last button's half gap and a margin under it. On a screen 800 high the menu opens at 540 and
  // is closed at 740. The button picture must be loaded before this.
  const int menuHeight = count * (ButtonHeight(menu) + gap) + 2 * gap;
  if (!ResizeBitmap(menu.background, screen, strip, 1, menuHeight, false)) BitmapRelease(menu.background, false);
  menu.openY = height - menuHeight;
  menu.closedY = height - ButtonHeight(menu);
  menu.menuY = menu.closedY;
  // The arrays are new on each call, so labels from an earlier opening are gone and must be set
  // again.
  menu.labels = std::make_unique<Bitmap[]>(size_t(count));
  menu.pressed = std::make_unique<uint8_t[]>(size_t(count));  // zeroed
  menu.arraysMade = 1;
  menu.opening = 1;
}

void PopupMenuSetText(PopupMenuRecord& menu, int i, int height, uint32_t colour, uint32_t background,
                      plat::U16View text) {
  if (!menu.arraysMade || !menu.screen || i < 0 || i >= menu.count) return;
  RenderText(menu.labels[size_t(i)], *menu.screen, height, 700, colour, text, 0, 0, 0, 0, background, false, 0);
}

int PopupMenuSlideStep(PopupMenuRecord& menu) {
  const int buttonHeight = ButtonHeight(menu);
  // Buttons of no height can be neither drawn nor touched, so the menu
  // could never be closed: it closes at once.
  if (buttonHeight <= 0 || !menu.screen || !menu.arraysMade) {
    menu.opening = 0;
    menu.menuY = menu.closedY;
    return 0;
  }
  // A menu just laid out also stands at closedY, but its opening flag is set, so it passes this
  // test and starts to slide.
  if (!menu.opening && menu.menuY >= menu.closedY) return 0;
  Screen& screen = *menu.screen;
  BlitToScreen(menu.background, screen, 0, menu.menuY, menu.width, 0, SRCCOPY, 32);
  const int x = ButtonX(menu);
  for (int i = 0; i < menu.count; i++) {
    const Bitmap& picture = i == menu.count - 1 ? menu.lastButtonImage : menu.buttonImage;
    const int top = PopupMenuButtonTop(menu, i);
    if (menu.buttonWidth > 0) BlitRectToView(picture, screen, x, top, menu.buttonWidth, 0, 0, 0, BLIT_KEYED, 32);
    const Bitmap& label = menu.labels[size_t(i)];
    BlitRectToView(label, screen, (menu.width - label.Width) / 2, top + (buttonHeight - label.Height) / 2, 0, 0, 0, 0,
                   BLIT_KEYED, 32);
    // The pressed look is the right half of the picture, hence the source x of one button width.
    // It is drawn last, over the normal look and the label.
    if (menu.pressed[size_t(i)] && menu.buttonWidth > 0)
      BlitRectToView(picture, screen, x, top, menu.buttonWidth, 0, menu.buttonWidth, 0, BLIT_KEYED, 32);
  }
  // With buttons of 60, an opening menu goes from 740 to 620 to 540 and stays there, still
  // returning 1 so that it is drawn in each frame. Closing goes 660, then 780, which is held at
  // 740 and returns 0.
  const int d = 2 * buttonHeight;
  if (menu.opening) {
    menu.menuY = std::max(menu.menuY - d, menu.openY);
  } else {
    menu.menuY += d;
    if (menu.menuY >= menu.closedY) {
      menu.menuY = menu.closedY;
      return 0;
    }
  }
  return 1;
}

int PopupMenuTouchDown(PopupMenuRecord& menu, int x, int y) {
  if (!menu.arraysMade) return 0;
  // Old marks are cleared before the search, so at most one button is marked, and a press beside
  // the buttons leaves none.
  std::fill_n(menu.pressed.get(), menu.count, uint8_t(0));
  for (int i = 0; i < menu.count; i++) {
    if (InButton(menu, i, x, y)) {
      menu.pressed[size_t(i)] = 1;
      menu.downX = x;
      menu.downY = y;
      return 1;
    }
  }
  return 0;
}

void PopupMenuTouchMove(PopupMenuRecord& menu, int x, int y) {
  if (!menu.arraysMade) return;
  // Distances are taken from the touch-down point, not from the button's edges. Once cleared, the
  // mark stays off even if the pen returns, so the release then gives -1.
  if (std::abs(x - menu.downX) > menu.buttonWidth || std::abs(y - menu.downY) > ButtonHeight(menu))
    std::fill_n(menu.pressed.get(), menu.count, uint8_t(0));
}

int PopupMenuTouchUp(PopupMenuRecord& menu, int x, int y) {
  if (!menu.arraysMade) return -1;
  for (int i = 0; i < menu.count; i++) {
    if (!menu.pressed[size_t(i)]) continue;
    // A hit keeps its mark, so the button goes on being drawn pressed while the menu slides away.
    if (InButton(menu, i, x, y)) return i;
    menu.pressed[size_t(i)] = 0;
  }
  return -1;
}

/*
 * Draws the main window or the open dialog into an off-screen surface, copies that to the raw
 * frame buffer, and turns taps into commands. Drawing and hit testing take their rectangles from
 * the same Layout, worked out afresh on each call, so what is seen and what is hit agree. The
 * state kept here between calls is whether the menu is open; MainWindowTap changes it without
 * redrawing, so the change shows at the next DrawScreen.
 */
#include "remcal/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/display/display.h"
#include "platform/text/draw_text.h"
#include "remcal/dialog_box.h"
#include "remcal/remcal.h"

using namespace plat;

namespace {

// Colours as 0x00BBGGRR.
constexpr uint32_t kBarColour = 0x332D2A, kBarLine = 0x5A554F, kWhite = 0xFFFFFF, kInk = 0x0A0A0A,
                   kMenuColour = 0xC8C8C8, kMenuLine = 0x9A9A9A, kAccent = 0x4088B8;
constexpr int kBarHeight = 26, kMenuRowHeight = 24, kMenuWidth = 120;

bool g_menuOpen = false;

struct Layout {
  int width = 240, height = 320;
  TextRect caption() const { return {0, 0, width, kBarHeight}; }
  TextRect menuBar() const { return {0, height - kBarHeight, width, height}; }
  TextRect quitKey() const { return {0, height - kBarHeight, width / 2, height}; }
  TextRect menuKey() const { return {width / 2, height - kBarHeight, width, height}; }
  // Rows are stacked to end where the menu bar begins: on a 320-high screen with two items, item 0
  // starts at 320 - 26 - 48 = 246 and item 1 at 270, ending at 294.
  TextRect menuItem(size_t i) const {
    int count = int(MenuPopup().size());
    int top = height - kBarHeight - count * kMenuRowHeight + int(i) * kMenuRowHeight;
    return {width - kMenuWidth, top, width, top + kMenuRowHeight};
  }
  TextRect doneButton() const { return {width - 44, 3, width - 4, kBarHeight - 3}; }
  // Dialog units to pixels: the template's width fills the screen.
  TextRect item(const DialogTemplate& t, const DialogItem& i) const {
    auto x = [&](int du) { return du * width / std::max(t.width, 1); };
    // Heights use the width's ratio too, so the dialog keeps its proportions, and start 4 pixels
    // below the caption. For a template 134 units wide on 240 pixels, x 6 becomes 1440 / 134 = 10.
    auto y = [&](int du) { return kBarHeight + 4 + du * width / std::max(t.width, 1); };
    return {x(i.x), y(i.y), x(i.x + i.width), y(i.y + i.height)};
  }
};

// Gives the upright size: a panel of 320 x 240 is laid out as 240 x 320 and turned back in
// Present. Without a frame buffer the defaults of Layout stand.
Layout CurrentLayout() {
  Layout l;
  RawFrameBufferRecord raw;
  if (GetRawFrameBuffer(&raw)) {
    bool turned = raw.width > raw.height;
    l.width = turned ? raw.height : raw.width;
    l.height = turned ? raw.width : raw.height;
  }
  return l;
}

// Right and bottom edges are outside, so neighbours sharing an edge, such as the two soft keys,
// cannot both claim a tap.
bool Inside(const TextRect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

Font TextFont(int height, int weight = FW_NORMAL) { return MakeFont(height, weight); }

void DrawBar(TextSurface* s, TextRect r) {
  FillTextSurface(s, r, kBarColour);
  FillTextSurface(s, {r.left, r.top, r.right, r.top + 1}, kBarLine);
}

void DrawCaption(TextSurface* s, const Layout& l, U16View text, bool doneButton) {
  DrawBar(s, l.caption());
  TextRect r = l.caption();
  r.left += 8;
  DrawText(s, TextFont(15, FW_BOLD), text, r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, kWhite);
  if (!doneButton) return;
  TextRect b = l.doneButton();
  FillTextSurface(s, b, kAccent);
  DrawText(s, TextFont(14, FW_BOLD), u"ok", b, DT_CENTER | DT_VCENTER | DT_SINGLELINE, kWhite);
}

void DrawMainWindow(TextSurface* s, const Layout& l) {
  DrawCaption(s, l, LoadResourceString(IDS_APP_TITLE, 100), false);
  DrawBar(s, l.menuBar());
  FillTextSurface(s, {l.width / 2, l.height - kBarHeight + 5, l.width / 2 + 1, l.height - 5}, kBarLine);
  Font key = TextFont(15, FW_BOLD);
  DrawText(s, key, LoadResourceString(IDS_QUIT, 100), l.quitKey(), DT_CENTER | DT_VCENTER | DT_SINGLELINE, kWhite);
  DrawText(s, key, LoadResourceString(IDS_MENU, 100), l.menuKey(), DT_CENTER | DT_VCENTER | DT_SINGLELINE, kWhite);
  if (!g_menuOpen) return;
  const auto& items = MenuPopup();
  TextRect top = l.menuItem(0), bottom = l.menuItem(items.size() - 1);
  // This block reaches one pixel past the rows at the left and top, and the rows but the last stop
  // a pixel short, so it shows through as border and separators.
  FillTextSurface(s, {top.left - 1, top.top - 1, top.right, bottom.bottom}, kMenuLine);
  for (size_t i = 0; i < items.size(); ++i) {
    TextRect r = l.menuItem(i);
    FillTextSurface(s, {r.left, r.top, r.right, r.bottom - (i + 1 < items.size() ? 1 : 0)}, kMenuColour);
    r.left += 10;
    DrawText(s, TextFont(14), items[i].text, r, DT_LEFT | DT_VCENTER | DT_SINGLELINE, kInk);
  }
}

void DrawDialog(TextSurface* s, const Layout& l, const DialogTemplate& t) {
  DrawCaption(s, l, t.caption, true);
  for (const auto& item : t.items) {
    TextRect r = l.item(t, item);
    if (item.icon) {
      // The icon is the largest square that fits: About's 21 x 20 units come to 33 x 31 pixels on
      // a 240-wide screen, so the side is 31.
      int side = std::min(r.right - r.left, r.bottom - r.top);
      TextRect box{r.left, r.top, r.left + side, r.top + side};
      FillTextSurface(s, box, kAccent);
      DrawText(s, TextFont(side * 3 / 4, FW_BOLD), u"R", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE, kWhite);
      continue;
    }
    DrawText(s, TextFont(13), item.text, r, DT_LEFT | DT_WORDBREAK, kInk);
  }
}

// RGB555 rows into the raw frame buffer, widened where the panel is RGB565.
void Present(const TextSurface& s) {
  RawFrameBufferRecord raw;
  if (!GetRawFrameBuffer(&raw) || raw.bitsPerPixel != 16) return;
  bool turned = raw.width > raw.height;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      // On a turned panel screen rows run along panel columns: with a 240-wide surface, screen
      // pixel (0, 0) lands on panel (0, 239) and (239, 0) on panel (0, 0).
      int nx = turned ? y : x, ny = turned ? s.width - 1 - x : y;
      // The record was read anew here, after the surface was sized, so pixels outside its present
      // size are dropped.
      if (nx >= raw.width || ny >= raw.height) continue;
      uint16_t p = s.pixels[size_t(y) * size_t(s.width) + size_t(x)];
      // Red and green move up one bit and green's top bit is copied into its new lowest bit, so
      // full green 0x03E0 becomes 0x07C0 | 0x0020 = 0x07E0, again full.
      if (raw.format == kRawFormatRgb565) p = uint16_t(((p & 0x7FE0) << 1) | ((p & 0x0200) >> 4) | (p & 0x1F));
      std::memcpy(raw.frame + ptrdiff_t(nx) * raw.strideX + ptrdiff_t(ny) * raw.strideY, &p, 2);
    }
  }
  RawFrameBufferWritten();
}

}  // namespace

void DrawScreen() {
  Layout l = CurrentLayout();
  TextSurface s;
  if (!MakeTextSurface(&s, l.width, l.height)) return;
  FillTextSurface(&s, {0, 0, l.width, l.height}, kWhite);
  if (const DialogTemplate* t = ActiveDialogTemplate()) DrawDialog(&s, l, *t);
  else DrawMainWindow(&s, l);
  Present(s);
}

void PrintMainWindow() {
  std::string menu;
  for (const auto& item : MenuPopup()) menu += (menu.empty() ? "" : ", ") + ToUtf8(item.text);
  std::fprintf(stderr, "remcal: window \"%s\", soft keys %s | %s (%s)\n",
               ToUtf8(LoadResourceString(IDS_APP_TITLE, 100)).c_str(),
               ToUtf8(LoadResourceString(IDS_QUIT, 100)).c_str(), ToUtf8(LoadResourceString(IDS_MENU, 100)).c_str(),
               menu.c_str());
}

void PrintDialog(const DialogTemplate& layout) {
  std::fprintf(stderr, "remcal: dialog \"%s\"\n", ToUtf8(layout.caption).c_str());
  for (const auto& item : layout.items)
    if (!item.icon) std::fprintf(stderr, "remcal:   %s\n", ToUtf8(item.text).c_str());
}

uint32_t MainWindowTap(int x, int y) {
  Layout l = CurrentLayout();
  // With the menu open a tap is spent on closing it, and gives a command just when it hits a row.
  // A tap on QUIT then closes the menu and returns 0; a second one quits.
  if (g_menuOpen) {
    g_menuOpen = false;
    for (size_t i = 0; i < MenuPopup().size(); ++i)
      if (Inside(l.menuItem(i), x, y)) return MenuPopup()[i].command;
    return 0;
  }
  if (Inside(l.quitKey(), x, y)) return IDM_QUIT;
  if (Inside(l.menuKey(), x, y)) g_menuOpen = true;
  return 0;
}

bool DialogDoneButtonAt(int x, int y) { return Inside(CurrentLayout().doneButton(), x, y); }

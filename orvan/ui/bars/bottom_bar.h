// The bottom bar: five captioned buttons (Playlists, Songs, Artists,
// Albums, More) on a background strip, the current page's cell tinted, each
// button with its press highlight; the pop-up menu takes its place while it
// is open. The bar fades in and out with its flag (Settings.BotBarShown).
// DrawBotBar is declared with the other drawers in screen_drawers.h.
#pragma once

#include <cstdint>

// The bar's top (ScreenHeight - 40<<s) and the width of one button's cell;
// set by ComputeBarGeometry.
extern int BotBarTop;
extern int BotBarCellWidth;
// The bar's opacity, 0 to 32, moving by 8 a drawn frame towards its flag.
extern uint8_t BotBarAlpha;
// 1 while the pop-up menu covers the bottom bar; cleared by DrawBotBar when
// the menu has slid away.
extern uint8_t PopupMenuOpen;

// The bars' share of the layout: the bottom bar's top and its buttons'
// places from the screen size and the caption sizes.
void ComputeBarGeometry();

// Clears the five press marks.
void ResetBotButton();
// Marks the enabled button under a point below BotBarTop (not the Songs
// button on the Songs page): 1 when one was marked.
int PressBotButton(int x, int y);
// 1 when button i is marked and the point lies in its rectangle; the mark
// stays.
int ReleaseBotButton(int i, int x, int y);

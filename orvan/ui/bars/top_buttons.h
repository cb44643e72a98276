// The Up button at the top left and the Now Playing button at the top
// right of the Now Playing screen and the folder browser. A press sets the
// button's mark; the release acts only inside the same rectangle. The pen-up
// handling clears both marks after every gesture on those screens.
#pragma once

#include <cstdint>

extern uint8_t UpPressed;
extern uint8_t NowPlayingPressed;

// Up: the rectangle (0, 0, width of BackButtonImage, TopBarHeight).
int PressUpButton(int x, int y);
// 0 below TopBarHeight (the mark stays) or without a press; else clears the
// mark and gives 1 inside the rectangle.
int ReleaseUpButton(int x, int y);
// Now Playing, only once a song was handed over: the rectangle
// (ScreenWidth - width of NowPlayingButtonImage, StatusBarHeight,
// ScreenWidth, TopBarHeight).
int PressNowPlayingButton(int x, int y);
int ReleaseNowPlayingButton(int x, int y);

// Values the skin loader derives from the skin pictures, for the screens
// that draw them. A missing picture leaves what is derived from it 0.
#pragma once

#include <cstdint>

// Half the width of the song bar's two-part button picture: the back button
// at its left end, the flip button at its right.
extern int SongBarButtonHalf;
// The width of one frame of the status bar's connection icons (7 frames),
// the shuffle button (3 frames) and the repeat button (4 frames).
extern int ConnectionIconWidth;
extern int ShuffleFrameWidth;
extern int RepeatFrameWidth;
// The slide panel's margin at its left end (4 scaled pixels).
extern int SlideBarMargin;
// Marquee speeds in pixels per 60 ms: the song bar's artist and album, and
// every other scrolling text.
extern float SlowMarqueeSpeed;
extern float MarqueeTextSpeed;
// The width of the credit line's web address alone: the part of the line
// that stays on screen once it has slid.
extern int CreditTailWidth;
// The phone's signal in bars, 0 to 5.
extern uint8_t PhoneSignalLevel;

// The frames side by side in the pictures that hold several.
constexpr int kConnectionIconFrames = 7;
constexpr int kShuffleFrames = 3;
constexpr int kRepeatFrames = 4;

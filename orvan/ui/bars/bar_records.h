// The records of the bars and their scrolling texts: the header bar, the
// five bottom-bar buttons, the folder browser's title label and the song
// bar's three texts. One instance of each lives in interface_objects.cpp;
// the drawing and touch code of each bar has a file of its own beside this.
#pragma once

#include <cstdint>

#include "orvan/graphics/bitmap.h"
#include "orvan/graphics/screen.h"

// A text wider than its box scrolls: it rests 35 drawn frames at its start,
// then moves left by (ticks since the last frame) / divisor x speed pixels,
// a second copy following it.
struct MarqueeState {
  uint8_t scrolling = 0;
  float textPos = 0;       // x of a still text; of the second copy while it scrolls
  float scrollOffset = 0;  // how far the first copy has moved left
  uint8_t pauseCount = 0;
  int marqueeDivisor = 60;
  float marqueeSpeed = 0;
  uint32_t lastTick = 0;
};

struct HeaderBarRecord {
  orvan::Screen* screen = nullptr;
  orvan::Bitmap background;  // one pixel wide, as high as the bar
  const orvan::Bitmap* leftIcon = nullptr;
  const orvan::Bitmap* rightIcon = nullptr;
  uint8_t hasLeft = 0, hasRight = 0;
  const orvan::Bitmap* pressImage = nullptr;
  orvan::Bitmap title;
  int width = 0, margin = 0, x = 0, y = 0;
  uint8_t backgroundAlpha = 32;
  uint8_t leftPressed = 0, rightPressed = 0;
  int leftX = 0, leftY = 0, rightX = 0, rightY = 0;
  uint8_t fadeActive = 0, fadeAlpha = 0;
  int fadeX = 0, fadeY = 0;
  int areaWidth = 0, areaX = 0, titleY = 0;
  MarqueeState marquee;
};

// Buttons 0 to 3 stand for the list screens of the same number, 4 is More.
constexpr int kBotButtonCount = 5;
struct BotButton {
  int x = 0, y = 0;
  uint8_t pressed = 0;
  uint8_t alpha = 0;  // 32: enabled
  orvan::Bitmap caption;
};

struct MarqueeLabelRecord {
  orvan::Screen* screen = nullptr;
  orvan::Bitmap text;
  int boxX = 0, boxWidth = 0, boxHeight = 0;
  int yOffset = 0;
  MarqueeState marquee;
};

// A song-bar text: its picture, its box and its marquee.
struct SongBarText {
  orvan::Bitmap picture;
  int boxWidth = 0;
  int boxX = 0;
  MarqueeState marquee;
};

extern SongBarText SongTitleText, SongArtistText, SongAlbumText;
extern BotButton BotButtons[kBotButtonCount];
extern MarqueeLabelRecord MarqueeLabel;
extern HeaderBarRecord HeaderBar;

// The header bar's fixed parts: its screen, place, margin, fade, marquee
// pace and press picture; the background is the source resized to one
// pixel by the bar's height.
void HeaderBarInit(HeaderBarRecord& bar, orvan::Screen& screen, int x, int y, int width, int height, int margin,
                   uint8_t backgroundAlpha, int divisor, float speed, const orvan::Bitmap& backgroundSource,
                   const orvan::Bitmap& pressImage);
// The title label's screen, box and marquee pace.
void MarqueeLabelConfigure(MarqueeLabelRecord& label, orvan::Screen& screen, int x, int width, int height,
                           int divisor, float speed);

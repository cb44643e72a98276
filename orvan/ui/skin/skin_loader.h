// The skin: the pictures of the "gfx" folder beside the program, what is
// derived from them, and the interface texts of "lang.ini" with the
// captions made from them. LoadGraphics runs once at start, right after the
// screen is open and the layout sizes are set; LoadLanguage right after it.
// A missing or broken picture stays empty (0 x 0) and what is derived from
// it is 0; a missing lang.ini gives every text its English default. Neither
// ever stops start-up.
#pragma once

#include "platform/text/ustring.h"

// The skin folder's file names, in load order, and the other files the
// screens load from it themselves.
constexpr int kSkinPictureCount = 32;
extern const char16_t* const kSkinPictureNames[kSkinPictureCount];
// The folder "gfx" beside the program, and a file in it (empty when the
// path would pass the device's path limit).
plat::U16 SkinFilePath(plat::U16View name);

// The credit line's text and its web address (the part that stays).
extern const char16_t kCreditText[];
extern const char16_t kCreditAddress[];

// The window the player announces itself to at start, and the message.
constexpr uint32_t kTessaryAnnounceMessage = 0x8032;
extern const char16_t kTessaryWindow[];

// The phone's raw signal strength as bars: 0 for 0..14, 5 for 95..100.
uint8_t SignalBars(uint32_t raw);

// The skin pictures and the interface texts.
int LoadGraphics();
int LoadLanguage();

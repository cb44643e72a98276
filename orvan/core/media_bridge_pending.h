// The media-player bridge's names that the play queue and the window's
// commands use, until the bridge itself is in the tree. The bodies in
// media_bridge_pending.cpp do only what their callers rely on.
#pragma once

#include <cstdint>

#include "platform/media/media_control.h"
#include "platform/text/ustring.h"

// The control's transport; null while no control is open.
extern plat::MediaControl* WmpControls;
// A start or seek position waits to be applied.
extern uint8_t SeekPending;
// Set when a song is handed over: the next stopped event is ignored once.
extern uint8_t SkipNextStop;
// Tick count when the last song was handed to the control.
extern uint32_t PlayStartTick;

// 1 when the control took the song, -1 when it refused the path.
int PlayMusicFile(plat::U16View path, int start, uint8_t paused);
void ApplyPendingSeek();
void ReadNowPlayingInfo();
// The control's position in whole seconds.
int GetPlayPosition();
void SetPlayPosition(uint32_t seconds);
int GetPlayerVolume();
void PowerUpWav();
// 1 paused, 0 playing: Paused, the "Status" value and the audio power.
void UpdatePlayStatus(int status);

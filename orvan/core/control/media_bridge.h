// The bridge to the media-player control: the control made in its hidden
// host window with the event sink advised, its options, the hand-over of a
// song with everything that changes with it, the pending start or seek
// position, the now-playing item read back from the control, the audio
// device's power and the published play status.
//
// Everything here runs on the UI thread; only the event sink
// (wmp_event_sink.h) is called from the control's threads.
#pragma once

#include <cstdint>

#include "platform/media/media_control.h"
#include "platform/system/power.h"
#include "platform/text/ustring.h"
#include "platform/window/window.h"

// The control's transport calls; the same object as Module.player while the
// control exists, null before and after.
extern plat::MediaControl* WmpControls;
extern uint8_t SeekPending;
extern int32_t Duration;          // seconds of the current song; 0 when the file gave none
extern uint32_t PlayStartTick;    // tick count of the last hand-over
extern uint8_t SkipNextStop;      // the next stopped command is ignored once
extern uint8_t TagsFromControl;   // the file gave no tags; read them from the control
extern plat::PowerRequirement WavPowerRequirement;  // 0 when none is held

// The texts shown for the current song: from the file's tags at the
// hand-over, or from the control's item afterwards.
struct SongTexts {
  plat::U16 title, album, artist;
};
extern SongTexts CurrentSongTexts;

// The platform player's own library files, moved aside while the player
// runs. An existing file is never overwritten: when both a file and its
// backup exist, both stay and the log says so.
void HideMediaLibrary();
void RestoreMediaLibrary();

// 0: the control is hosted, its event sink advised; -1: failure, with the
// reason in the thread's last error.
int32_t InitWMP(plat::Hwnd parent);
void GetWmpControls();
// The control's volume and options, and the audio inspector: 1, or 0 when
// no inspector can be made.
int InitPlayerSettings();
void StopPlayback();
// The event connection and the control, released in that order.
void CloseMediaControl();
void CloseInspectorFile();

// 1 when the control took the song, -1 when it refused the path.
int PlayMusicFile(plat::U16View path, int32_t startSecond, bool startPaused);
void ApplyPendingSeek();
void ReadNowPlayingInfo();
int32_t GetPlayPosition();
// Negative seconds are taken as 0.
void SetPlayPosition(int32_t seconds);
uint8_t GetPlayerVolume();

// 1 paused (or stopped), 0 playing: Paused, the "Status" value and the
// audio device's power follow it.
void UpdatePlayStatus(uint32_t status);
void PowerUpWav();
void ReleaseWavPowerRequirement();

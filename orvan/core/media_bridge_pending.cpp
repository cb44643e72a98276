/*
 * Drives the media control through WmpControls and keeps the play state beside it. A null control
 * is accepted throughout: the state still changes, and position and volume read as 0.
 */
#include "orvan/core/media_bridge_pending.h"

#include "orvan/core/debug_log.h"
#include "orvan/core/player_state.h"
#include "orvan/core/settings.h"
#include "platform/clock.h"

plat::MediaControl* WmpControls = nullptr;
uint8_t SeekPending = 0;
uint8_t SkipNextStop = 0;
uint32_t PlayStartTick = 0;

int PlayMusicFile(plat::U16View path, int start, uint8_t paused) {
  if (DebugOn) DebugPrint(u"Play:%s %d", path, start);
  plat::KillTimer(MainWindow, 1034);
  // A refused path returns before any play state changes, though timer 1034 is already stopped.
  if (WmpControls && plat::Failed(WmpControls->PutUrl(path))) return -1;
  NowPlayingAlpha = 32;
  if (!paused && WmpControls) WmpControls->Play();
  UpdatePlayStatus(paused ? 1 : 0);
  if (start != 0) {
    PlayPosition = start;
    SeekPending = 1;
  } else {
    PlayPosition = 0;
  }
  PlayStartTick = plat::GetTickCount();
  SkipNextStop = 1;
  return 1;
}

void ApplyPendingSeek() {}
void ReadNowPlayingInfo() {}

int GetPlayPosition() {
  double seconds = 0;
  if (WmpControls) WmpControls->GetCurrentPosition(&seconds);
  // The range is checked before the cast, since converting a double that int cannot hold is
  // undefined. 12.9 gives 12; a negative position gives 0.
  return seconds > 0 && seconds < 2147483647.0 ? int(seconds) : 0;
}

void SetPlayPosition(uint32_t seconds) {
  if (WmpControls) WmpControls->PutCurrentPosition(double(seconds));
}

int GetPlayerVolume() {
  int32_t volume = 0;
  if (WmpControls) WmpControls->GetVolume(&volume);
  return volume & 0xFF;
}

void PowerUpWav() {}

void UpdatePlayStatus(int status) {
  Settings.Paused = status == 1 ? 1 : 0;
  WriteRegDword(u"Status", uint32_t(status));
}

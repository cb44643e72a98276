// Handing a song to the control with everything that changes with it, the
// pending start or seek position, and what the control knows of the item.
#include <cstdint>

#include "orvan/core/control/media_bridge.h"
#include "orvan/core/queue/now_playing_tags.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/inspect/audio_file.h"
#include "platform/system/clock.h"
#include "platform/system/system.h"

// Set by PlayMusicFile for a start position other than 0; the seek itself waits for
// ApplyPendingSeek.
uint8_t SeekPending = 0;
int32_t Duration = 0;
uint32_t PlayStartTick = 0;
uint8_t SkipNextStop = 0;
// 1 while the file gave no tags, so ReadNowPlayingInfo still has to take them from the control.
uint8_t TagsFromControl = 0;
SongTexts CurrentSongTexts;

namespace {

// Texts read from the control are cut to one unit less, 259.
constexpr size_t kItemInfoUnits = 260;

// Whole seconds of a control value, fraction cut off; 0 for what is not a
// position (negative, not a number, past the range).
int32_t WholeSeconds(double seconds) {
  // Negated because every ordered comparison with a NaN is false: NaN ends here too, while 3.9
  // goes on to give 3.
  if (!(seconds > 0)) return 0;
  // Tested before the cast, which is undefined for a double beyond the int32_t range.
  if (seconds >= 2147483647.0) return INT32_MAX;
  return int32_t(seconds);
}

void ShowTitle(plat::U16View title) {
  CurrentSongTexts.title = plat::U16(title);
  View.RenderSongText(SongTextField::Title, title);
}

// A field's picture from a tag text, released for an empty one.
void ShowTagText(SongTextField field, plat::U16* slot, plat::U16View text) {
  *slot = plat::U16(text);
  if (text.empty()) View.ReleaseSongText(field);
  else View.RenderSongText(field, text);
}

// The duration and the tags of the file, with the inspector held for the
// whole open-read-close. Returns whether the file gave tags.
bool InspectSong(plat::U16View path, plat::U16* title) {
  // Zeroed first, so a file that cannot be opened does not keep the duration of the song before;
  // ReadNowPlayingInfo may fill it later.
  Duration = 0;
  if (!AudioInspector) return false;
  AudioSession session(*AudioInspector);
  if (OpenAudioFile(session, path)) Duration = GetAudioFileDuration(session);
  TagInfo tags{};
  bool found = GetMInfo(session, path, &tags) != 0;
  if (found) {
    ShowTagText(SongTextField::Album, &CurrentSongTexts.album, tags.Album);
    ShowTagText(SongTextField::Artist, &CurrentSongTexts.artist, tags.Artist);
    *title = tags.Title;
  }
  CloseAudioFile(session);
  return found;
}

}  // namespace

// Returns 1, or -1 when there is no control or it refuses the path; by then the position timer is
// stopped, but status, texts and positions are still those of the song before.
int PlayMusicFile(plat::U16View path, int32_t startSecond, bool startPaused) {
  if (DebugOn) DebugPrint(u"Play:%s %d", path, startSecond);
  plat::KillTimer(MainWindow, kPositionTimer);
  if (SaveLastSystemVolume) {
    SongStartVolume = plat::GetWaveOutVolume();
    SongStartSoundType = plat::GetSystemSoundType();
  }

  if (!WmpControls || plat::Failed(WmpControls->PutUrl(path))) return -1;

  // 32 is kSongLoaded, which PauseMusic tests to choose between resuming and a new shuffle.
  if (NowPlayingAlpha != 32) {
    NowPlayingAlpha = 32;
    View.UpdateHeaderButtons(Settings.ScreenState);
    if (DebugOn) DebugText(u"UpdateNowPlayingAlpha end");
  }
  if (!startPaused) WmpControls->Play();
  UpdatePlayStatus(startPaused ? 1 : 0);

  // A start of 0 leaves SeekPending alone: SetPlayMusic and the moves to the next and previous
  // song clear it before they come here.
  if (startSecond != 0) {
    PlayPosition = startSecond;
    SeekPending = 1;
  } else {
    PlayPosition = 0;
  }

  plat::U16 title;
  if (InspectSong(path, &title)) {
    TagsFromControl = 0;
  } else {
    // Without tags the old song's pictures and texts go at once, and the title stays empty until
    // the control supplies one.
    View.ReleaseSongText(SongTextField::Title);
    View.ReleaseSongText(SongTextField::Album);
    View.ReleaseSongText(SongTextField::Artist);
    CurrentSongTexts = {};
    TagsFromControl = 1;
  }
  ShowTitle(title);

  View.LayoutSongBar();
  View.UpdateTimeTexts(PlayPosition);
  View.PlaceTimeTexts();
  View.UpdateTrackIndexText();
  View.WriteCurrentTrackInfo(CurrentSongTexts.title, CurrentSongTexts.artist, CurrentSongTexts.album);

  PlayStartTick = plat::GetTickCount();
  SkipNextStop = 1;
  return 1;
}

void ApplyPendingSeek() {
  if (!SeekPending || !WmpControls) return;
  // While paused the position is put but SeekPending stays set, so a later call seeks again once
  // the song plays.
  if (Settings.Paused) {
    SetPlayPosition(LastDuration);
    return;
  }
  WmpControls->Pause();
  SetPlayPosition(LastDuration);
  if (OsMinorVersion > 1) {
    WmpControls->Play();
    SeekPending = 0;
  }
}

void ReadNowPlayingInfo() {
  if (!WmpControls) return;
  int32_t count = 0;
  if (plat::Failed(WmpControls->GetPlaylistCount(&count))) count = 0;
  if (DebugOn) DebugPrint(u"PlayList: %d %d", count, SeekPending);
  // An empty play list has no item to read; the tags wait for the next state.
  if (count <= 0) return;
  double seconds = 0;
  // The control's duration replaces the file's only when the call succeeds.
  if (!plat::Failed(WmpControls->GetItemDuration(0, &seconds))) Duration = WholeSeconds(seconds);
  if (TagsFromControl) {
    plat::U16 title, album, artist;
    auto read = [](plat::U16View name, plat::U16* text) {
      if (plat::Failed(WmpControls->GetItemInfo(0, name, text))) text->clear();
      if (text->size() >= kItemInfoUnits) text->resize(kItemInfoUnits - 1);
    };
    read(u"Title", &title);
    read(u"Album", &album);
    read(u"Artist", &artist);
    // An empty answer leaves the text already shown.
    if (!title.empty()) ShowTitle(title);
    if (!album.empty()) ShowTagText(SongTextField::Album, &CurrentSongTexts.album, album);
    if (!artist.empty()) ShowTagText(SongTextField::Artist, &CurrentSongTexts.artist, artist);
    View.LayoutSongBar();
  }
  // The control is asked for tags once per song, even when it gave none.
  TagsFromControl = 0;
}

int32_t GetPlayPosition() {
  double seconds = 0;
  // Failure gives 0, which Prev takes for the start of the song.
  if (!WmpControls || plat::Failed(WmpControls->GetCurrentPosition(&seconds))) return 0;
  return WholeSeconds(seconds);
}

void SetPlayPosition(int32_t seconds) {
  if (!WmpControls) return;
  if (seconds < 0) seconds = 0;
  if (DebugOn) {
    int32_t state = 0;
    if (plat::Failed(WmpControls->GetPlayState(&state))) state = 0;
    DebugPrint(u"playState %d %d", state, seconds);
  }
  WmpControls->PutCurrentPosition(double(seconds));
}

uint8_t GetPlayerVolume() {
  int32_t volume = 0;
  if (!WmpControls || plat::Failed(WmpControls->GetVolume(&volume))) return 0;
  return uint8_t(volume & 0xFF);
}

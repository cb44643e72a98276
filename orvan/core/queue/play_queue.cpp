/*
 * Keeps the play queue, made from the library or from a list screen's rows, and starts, pauses,
 * stops and resumes its songs. A chosen song is first located in the queue, then the shuffle
 * history is cleared, its folder is read as the current album and PlayCurrentEntry hands it to
 * PlayMusicFile. In each entry Number counts the plays and Value is its number in the shuffle
 * history, 0 for none. CurrentIndex and Settings.AlbumPosition belong together: a move that
 * changes one must adjust the other or call LoadCurrentAlbum, which finds the position again.
 */
#include "orvan/core/queue/play_queue.h"

#include <algorithm>
#include <random>

#include "orvan/core/control/media_bridge.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/library/library_scan.h"
#include "orvan/core/services.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"

using plat::U16;
using plat::U16View;

namespace {

template <typename... Args>
void Log(U16View format, const Args&... args) {
  if (DebugOn) DebugPrint(format, args...);
}

void ControlPlay() {
  if (WmpControls) WmpControls->Play();
}
void ControlPause() {
  if (WmpControls) WmpControls->Pause();
}
void ControlStop() {
  if (WmpControls) WmpControls->Stop();
}

// The queue made afresh from the library, on its first entry.
void FillFromLibrary() {
  PlayList.clear();
  PlayList.reserve(LibrarySongs.size());
  for (const U16& song : LibrarySongs) PlayList.push_back({song, 0, 0});
  CurrentIndex = PlayList.empty() ? -1 : 0;
}

int FindInQueue(U16View path) {
  for (int i = 0; i < NoMusic(); ++i)
    if (PlayList[size_t(i)].Text == path) return i;
  return -1;
}

// Held at 255, because a wrap to 0 would make a much played song look unplayed to the random pick.
void AddPlay(ListEntry& entry, int amount) {
  entry.Number = uint8_t(std::clamp(int(entry.Number) + amount, 0, 255));
}

// The screen Now Playing returns to is a list page, never Now Playing or
// the album flow themselves.
void EnterNowPlaying() {
  const Screen shown = ShownScreen();
  if (shown != Screen::NowPlaying && shown != Screen::AlbumFlow) SetPrevScreen(shown);
  SetScreen(Screen::NowPlaying);
}

std::minstd_rand RandomGenerator;
std::function<uint32_t()> RandomSource;

}  // namespace

// --- Moves inside the queue ---------------------------------------------------

int StepBy(int n) {
  if (!CurrentEntry()) return 0;
  // Added in 64 bits so that a large n cannot overflow, then held in the queue: from index 3 of 5
  // entries a step of 4 ends at 4 and returns 1.
  int target = int(std::clamp<int64_t>(int64_t(CurrentIndex) + n, 0, NoMusic() - 1));
  int moved = target - CurrentIndex;
  CurrentIndex = target;
  return moved;
}

int AlbumStartIndex() {
  // A position of 0 or -1 (not known) makes the current entry itself the start; index 12 at
  // position 4 gives 8.
  if (Settings.AlbumPosition <= 0) return CurrentIndex;
  return std::max(0, CurrentIndex - Settings.AlbumPosition);
}

void MoveToAlbumStart() {
  if (Settings.AlbumPosition > 0) StepBy(-Settings.AlbumPosition);
  Settings.AlbumPosition = 0;
}

int RewindToAlbumStart() {
  int old = Settings.AlbumPosition;
  MoveToAlbumStart();
  return old;
}

void Go2Current() {
  Log(u"Go2Current");
  CurrentIndex = std::clamp(CurrentIndex, -1, NoMusic() - 1);
}

// --- Random source ------------------------------------------------------------

void SeedQueueRandom(uint32_t seed) { RandomGenerator.seed(seed); }

uint32_t QueueRandom() { return RandomSource ? RandomSource() : uint32_t(RandomGenerator()); }

int QueueRandomOther(int count, int avoid) {
  if (count <= 1) return 0;
  if (avoid < 0 || avoid >= count) return int(QueueRandom() % uint32_t(count));
  // One value fewer is drawn and those from avoid on move up by one: with count 5 and avoid 2 the
  // draws 0, 1, 2, 3 become 0, 1, 3, 4.
  int pick = int(QueueRandom() % uint32_t(count - 1));
  return pick >= avoid ? pick + 1 : pick;
}

void SetQueueRandomSource(std::function<uint32_t()> source) { RandomSource = std::move(source); }

// --- Presentation steps -------------------------------------------------------

void RestartSong() {
  ControlStop();
  if (!Settings.Paused) ControlPlay();
  PlayPosition = 0;
  View.UpdateTimeTexts(0);
}

void LoadCoverOf(U16View path) { View.LoadNowPlayingPicture(CopyFolderPart(path)); }

void CoverStep(int direction) {
  const ListEntry* current = CurrentEntry();
  if (!current) return;
  if (IsShown(Screen::NowPlaying) && !View.NowPlayingShowsTrackList()) View.SlideNowPlayingCover(direction);
  else LoadCoverOf(current->Text);
}

void AlbumFlowStep() { View.SyncAlbumFlowToCurrent(); }

void EmbeddedCoverStep() {
  const ListEntry* current = CurrentEntry();
  // Inside an album the folder's cover stays the same, so a new one is loaded only when each
  // song's own cover is used.
  if (current && AlwaysLoadEmbedAlbumPic == 1) LoadCoverOf(current->Text);
}

void KineticReset() { View.StopKineticScrolling(); }

// --- Operations ---------------------------------------------------------------

plat::U16 CurrentSongPath() {
  const ListEntry* current = CurrentEntry();
  return current ? current->Text : U16();
}

void ResetPlayIdentity() {
  Log(u"ResetPlayIdentity");
  // Numbering starts at 1 because a Value of 0 marks a song outside the history.
  Settings.PlayIdentity = 1;
  for (ListEntry& e : PlayList) {
    e.Value = 0;
    e.Number = 0;
  }
  Go2Current();
}

void LoadCurrentAlbum(int flag) {
  AlbumSongs.clear();
  const ListEntry* current = CurrentEntry();
  if (current) {
    // The album is what the scan of the song's folder finds, sorted; AlbumPosition is an index
    // into this list, and moves by it assume that the queue holds the same songs side by side.
    ScanAlbumSongs(CopyFolderPart(current->Text));
    SortList(AlbumSongs);
  }

  int minOffset = 0;
  if (TrackRowHeight > 0) {
    // With a screen height of 800 and rows of 80, 12 songs give 400 - 960 - 5 = -565; fewer than
    // 800 / 80 - 4 = 6 songs give 0.
    minOffset = ScreenHeight / 2 - AlbumSize() * TrackRowHeight - 5;
    if (AlbumSize() < ScreenHeight / TrackRowHeight - 4) minOffset = 0;
  }
  View.ResetTrackList(minOffset);

  if (flag == 1) {
    Settings.AlbumPosition = 0;
  } else {
    // -1 stays when the scan did not find the current song, and tells the moves that its place in
    // the album is unknown.
    Settings.AlbumPosition = -1;
    if (current) {
      auto it = std::find(AlbumSongs.begin(), AlbumSongs.end(), current->Text);
      if (it != AlbumSongs.end()) Settings.AlbumPosition = int32_t(it - AlbumSongs.begin());
    }
  }
  View.UpdateTrackIndexText();
  if (IsShown(Screen::NowPlaying) && View.NowPlayingShowsTrackList()) View.LoadTrackListTitles();
}

void PlayCurrentEntry(int amount) {
  ListEntry* current = CurrentEntry();
  if (!current) return;
  AddPlay(*current, amount);
  U16 path = current->Text;
  PlayMusicFile(path, 0, Settings.Paused);
  if (!Settings.Paused) View.SyncLists(path);
}

void SetPlayMusic(U16View path) {
  // A queue made from a list screen is never replaced by the library here, not even an empty one.
  if (PlayList.empty() && PlaySubList == 0) FillFromLibrary();
  if (PlayList.empty()) return;

  const int before = CurrentIndex;
  if (!CurrentEntry()) CurrentIndex = 0;
  int order = path.compare(CurrentEntry()->Text);
  // Reduced to -1, 0 or 1, the comparison doubles as the step of the search: a path that sorts
  // after the current one is looked for towards the end.
  order = order < 0 ? -1 : order > 0 ? 1 : 0;
  Log(u"SetPlayMusic %d %d %s", order, CurrentIndex, CurrentEntry()->Text);

  // The queue is most often in library order: search in the direction the
  // path lies first.
  bool found = order == 0;
  for (int i = CurrentIndex; !found && i >= 0 && i < NoMusic(); i += order) {
    if (PlayList[size_t(i)].Text == path) {
      CurrentIndex = i;
      found = true;
    }
  }
  if (!found) {
    int i = FindInQueue(path);
    found = i >= 0;
    int reached = found ? i : NoMusic() - 1;
    Log(u"SetPlayMusic F=%d %d %s", found ? 1 : 0, reached, PlayList[size_t(reached)].Text);
    if (found) CurrentIndex = i;
  }
  if (!found && PlaySubList == 0) {
    // The queue no longer matches the library (a new library root).
    FillFromLibrary();
    int i = FindInQueue(path);
    found = i >= 0;
    if (found) CurrentIndex = i;
  }
  if (!found) {
    // Neither queue nor library holds it: the request is ignored and the
    // queue stays on a real entry.
    CurrentIndex = std::clamp(before, -1, NoMusic() - 1);
    Log(u"SetPlayMusic not found");
    return;
  }

  ResetPlayIdentity();
  SeekPending = 0;
  // Clears Settings.Paused, which PlayCurrentEntry reads below; without it a song chosen while
  // paused would be loaded but not started.
  UpdatePlayStatus(0);
  LoadCurrentAlbum(0);
  // Tested before EnterNowPlaying changes the screen. Outside the songs screen, album shuffle
  // starts the chosen song's album from its first song.
  if (PlayShuffle == kShuffleAlbums && !IsShown(Screen::Songs)) {
    Log(u"SetPlayMusic S=%d %s", Settings.AlbumPosition, CurrentEntry()->Text);
    MoveToAlbumStart();
  }
  EnterNowPlaying();
  PlayCurrentEntry(1);

  LoadCoverOf(CurrentEntry()->Text);
  View.ShowNowPlayingFromRight();
}

void MarkAlbumSongsPlayed() {
  if (PlayShuffle != kShuffleAlbums || Settings.AlbumPosition == 0 || !CurrentEntry()) return;
  // With the current song at index 11 and k = 3, entries 8, 9 and 10 get the numbers 1, 2 and 3
  // and PlayIdentity ends at 4; index and position are then put back, since the walk moved them.
  const int k = Settings.AlbumPosition;
  const int index = CurrentIndex;
  ResetPlayIdentity();
  MoveToAlbumStart();
  for (int i = 0; i < k && CurrentIndex + i < NoMusic(); ++i)
    PlayList[size_t(CurrentIndex + i)].Value = Settings.PlayIdentity++;
  Settings.AlbumPosition = k;
  CurrentIndex = index;
  View.UpdateTrackIndexText();
}

void AssignPlayListFromView(const std::vector<U16>& rowKeys, bool startsWithTokenRow) {
  PlayList.clear();
  for (size_t i = startsWithTokenRow ? 1 : 0; i < rowKeys.size(); ++i) {
    // A key that does not fit a path is left out, never cut: a cut path
    // could name another song.
    if (rowKeys[i].size() > plat::kMaxPath) continue;
    PlayList.push_back({rowKeys[i], 0, 0});
  }
  CurrentIndex = PlayList.empty() ? -1 : 0;
  // Keeps SetPlayMusic from swapping this queue for the library.
  PlaySubList = 1;
}

void PlayShuffleAll() {
  Log(u"PlayShuffleAll start");
  if (LibrarySongs.empty()) {
    Log(u"PlayShuffleAll empty");
    return;
  }
  FillFromLibrary();
  View.AssignAF(FolderCount());
  PlaySubList = 0;
  U16 key = View.PickRandomEntry();
  // Left before the shuffle mode is changed and saved.
  if (key.empty()) return;
  PlayShuffle = kShuffleSongs;
  WriteRegByte(u"PlayShuffle", kShuffleSongs);
  SetPlayMusic(key);
  Log(u"PlayShuffleAll end");
}

void PauseMusic() {
  Log(u"PauseMusic %d NoMusic=%d", Settings.Paused, NoMusic());
  if (Settings.Paused) {
    if (NowPlayingAlpha == kSongLoaded && CurrentEntry()) {
      plat::SetTimer(MainWindow, kPositionTimer, 1000);
      ControlPlay();
      UpdatePlayStatus(0);
    } else {
      PlayShuffleAll();
    }
    Log(u"unpaused");
  } else {
    plat::KillTimer(MainWindow, kPositionTimer);
    ControlPause();
    UpdatePlayStatus(1);
    Log(u"paused");
  }
}

void FullStop() {
  Log(u"FullStop start");
  // PauseMusic is a toggle, so calling it while already paused would start the music again.
  if (!Settings.Paused) PauseMusic();
  ControlStop();
  CurrentIndex = PlayList.empty() ? -1 : 0;
  ResetPlayIdentity();
  PlayPosition = 0;
  if (NowPlayingAlpha != kNothingLoaded) {
    NowPlayingAlpha = kNothingLoaded;
    // Now Playing is left just below, so its header gets the buttons of the screen it returns to.
    View.UpdateHeaderButtons(IsShown(Screen::NowPlaying) ? Settings.PrevScreenState : Settings.ScreenState);
    Log(u"UpdateNowPlayingAlpha end");
  }
  View.PM2Back();
  View.SyncLists(u"");
  Log(u"FullStop end");
}

void Reload() {
  Log(u"Reload %s %d %d", LastMusic, CurrentIndex, LibrarySongCount());
  if (LibrarySongCount() == 0 || LastMusic.empty() || !plat::FileExists(LastMusic)) return;

  int found = -1;
  if (PlaySubList == 1) {
    found = FindInQueue(LastMusic);
    Log(u"Reload(PlaySubList) %d %d", found, NoMusic());
  } else if (!PlayList.empty()) {
    // The queue shares the library's order; checked, in case it does not.
    auto it = std::find(LibrarySongs.begin(), LibrarySongs.end(), LastMusic);
    int index = it == LibrarySongs.end() ? -1 : int(it - LibrarySongs.begin());
    found = index >= 0 && index < NoMusic() && PlayList[size_t(index)].Text == LastMusic ? index
                                                                                         : FindInQueue(LastMusic);
  } else {
    FillFromLibrary();
    found = FindInQueue(LastMusic);
  }
  Log(u"Reload %s", plat::Format(u"%s (%d)", LibraryRoot, LibrarySongCount()));
  View.AssignAF(FolderCount());
  if (found < 0) {
    // Not in a queue made from a list screen: the queue stays as it was.
    CurrentIndex = std::clamp(CurrentIndex, -1, NoMusic() - 1);
    return;
  }

  U16 path = LastMusic;
  // LastDuration becomes a pending seek, and LastPaused keeps a song that was paused from
  // starting.
  if (PlayMusicFile(path, LastDuration, LastPaused) < 0) {
    // The control refused the song: the queue stands on it, nothing plays.
    CurrentIndex = found;
    return;
  }
  LoadCoverOf(path);
  SetScreen(Screen::NowPlaying);
  CurrentIndex = found;
  Go2Current();
  AddPlay(*CurrentEntry(), 1);
  // Needs CurrentIndex in place, and gives MarkAlbumSongsPlayed the AlbumPosition it works from.
  LoadCurrentAlbum(0);
  MarkAlbumSongsPlayed();
  View.SyncLists(path);
}

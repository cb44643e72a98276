/*
 * Chooses the song that plays next or before, by shuffle and repeat mode, and hands it to the
 * control. In shuffle the songs heard form a numbered history: the song being left gets
 * PlayIdentity as its Value, the number goes up or down by one, and PlayByPlayIdentity replays the
 * entry that holds the new number or has PlayRandomSong draw one. The current song has to be
 * numbered before CurrentIndex moves. After a move into another folder LoadCurrentAlbum must run,
 * as AlbumPosition and AlbumSize are otherwise still those of the old album.
 */
#include "orvan/core/queue/queue_moves.h"

#include <algorithm>

#include "orvan/core/control/media_bridge.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/screen.h"
#include "orvan/core/state/settings.h"
#include "platform/system/clock.h"

using plat::U16;

namespace {

template <typename... Args>
void Log(plat::U16View format, const Args&... args) {
  if (DebugOn) DebugPrint(format, args...);
}

// Hands the current entry to the control without counting a play: a song
// revisited through the history.
void HandOverCurrent() {
  U16 path = CurrentEntry()->Text;
  PlayMusicFile(path, 0, Settings.Paused);
  if (!Settings.Paused) View.SyncLists(path);
}

// The first entry at or after from (wrapping, count entries at most) that
// satisfies take; from itself when none does.
template <typename Take>
int WalkFrom(int first, int count, int from, Take take) {
  for (int step = 1; step < count; ++step) {
    // With first 10, count 4 and from 12 the entries tried are 13, 10 and 11; from itself is not
    // tested.
    int i = first + (from - first + step) % count;
    if (take(PlayList[size_t(i)])) return i;
  }
  return from;
}

// The play identity the shuffle leaves the current song with; returns the
// next one.
int LeaveCurrentSong() {
  // On a fresh history the songs get 1, 2, 3 and so on, so the number returned is one more than
  // the songs heard.
  CurrentEntry()->Value = Settings.PlayIdentity;
  return ++Settings.PlayIdentity;
}

// Without the test above 0, a PlayIdentity of 0 would match every song outside the history.
bool HistoryHolds(const ListEntry& e) { return Settings.PlayIdentity > 0 && e.Value == Settings.PlayIdentity; }

}  // namespace

void LoadNorRMusic() {
  Log(u"LoadNorRMusic S=%d R=%d PI=%d", int(PlayShuffle), RepeatAlbum, Settings.PlayIdentity);
  SeekPending = 0;
  if (!CurrentEntry()) return;
  if (PlayShuffle == kShuffleAlbums && RepeatAlbum != kRepeatSong) {
    NextInAlbumShuffle();
    return;
  }
  if (PlayShuffle == kShuffleOff || RepeatAlbum == kRepeatSong) {
    LoadNextMusic(0);
    return;
  }
  const int p = LeaveCurrentSong();
  // In a queue of 3, leaving the third song gives p = 4: none is left unheard, so the queue stops
  // or, when repeating, starts a fresh history.
  if (RepeatAlbum != kRepeatAlbum || AlbumSize() >= p) {
    if (NoMusic() >= p) {
      // The play count of the song being left becomes the count that a random pick tries to avoid.
      PlayByPlayIdentity(CurrentEntry()->Number, 1);
      return;
    }
    if (RepeatAlbum == kRepeatOff) {
      FullStop();
      return;
    }
  }
  // Every song of the album (repeat album) or of the queue has been heard.
  ResetPlayIdentity();
  PlayRandomSong(1, 1, 0);
}

void LoadNextMusic(int fromNextAlbum) {
  const ListEntry* current = CurrentEntry();
  Log(u"LoadNextMusic:%s %d(%d)", current ? current->Text : U16(), CurrentIndex, NoMusic());
  SeekPending = 0;
  if (!current) return;
  if (RepeatAlbum == kRepeatSong) {
    RestartSong();
    return;
  }
  if (CurrentIndex + 1 == NoMusic()) {
    if (RepeatAlbum == kRepeatAlbum) {
      MoveToAlbumStart();
      PlayCurrentEntry(1);
      EmbeddedCoverStep();
    } else if (RepeatAlbum == kRepeatAll) {
      CurrentIndex = 0;
      PlayCurrentEntry(1);
      LoadCurrentAlbum(0);
      CoverStep(1);
      AlbumFlowStep();
    } else {
      CurrentIndex = 0;
      if (!Settings.Paused) PauseMusic();
      FullStop();
    }
  } else {
    ++CurrentIndex;
    ++Settings.AlbumPosition;
    Log(u"LoadNextMusic:%d(%d) FN=%d", CurrentIndex, Settings.AlbumPosition, fromNextAlbum);
    if (Settings.AlbumPosition < AlbumSize()) {
      PlayCurrentEntry(1);
      EmbeddedCoverStep();
    } else if (RepeatAlbum == kRepeatAlbum) {
      // AlbumPosition is one past the album here: for 4 songs from index 8 on, index 12 and
      // position 4 lead back to 8.
      MoveToAlbumStart();
      PlayCurrentEntry(1);
      EmbeddedCoverStep();
    } else {
      PlayCurrentEntry(1);
      // The next entry lies outside the album read so far, so album, position and cover are taken
      // anew.
      LoadCurrentAlbum(0);
      CoverStep(1);
      AlbumFlowStep();
    }
  }
  KineticReset();
}

void NextInAlbumShuffle() {
  if (!CurrentEntry()) return;
  const int p = LeaveCurrentSong();
  if (RepeatAlbum == kRepeatAlbum) {
    if (AlbumSize() < p) {
      ResetPlayIdentity();
      PlayRandomSong(1, 1, 0);
    } else {
      PlayByPlayIdentity(CurrentEntry()->Number, 1);
    }
    return;
  }
  if (NoMusic() < p) {
    if (RepeatAlbum == kRepeatOff) {
      FullStop();
    } else {
      ResetPlayIdentity();
      PlayRandomSong(1, 1, 1);
    }
    return;
  }
  // The next song of the album; at the end of the queue the album is over.
  if (CurrentIndex + 1 < NoMusic()) {
    ++CurrentIndex;
    ++Settings.AlbumPosition;
  } else {
    Settings.AlbumPosition = AlbumSize();
  }
  if (Settings.AlbumPosition >= AlbumSize()) {
    // After steps back through the history an entry already holds p and is played again; otherwise
    // a new album is drawn.
    auto it = std::find_if(PlayList.begin(), PlayList.end(), [p](const ListEntry& e) { return e.Value == p; });
    if (it == PlayList.end()) {
      CurrentIndex = 0;
      Settings.AlbumPosition = 0;
      PlayRandomSong(1, 1, 1);
      return;
    }
    CurrentIndex = int(it - PlayList.begin());
    LoadCurrentAlbum(0);
  }
  PlayCurrentEntry(1);
  if (IsShown(Screen::NowPlaying) && !View.NowPlayingShowsTrackList()) View.SlideNowPlayingCover(1);
  else EmbeddedCoverStep();
}

void PlayByPlayIdentity(int threshold, int direction) {
  if (!CurrentEntry()) return;
  if (RepeatAlbum == kRepeatAlbum) {
    MoveToAlbumStart();
    const int start = CurrentIndex;
    const int end = std::min(NoMusic(), start + AlbumSize());
    bool found = false;
    for (int i = start; i < end && !found; ++i) {
      if (HistoryHolds(PlayList[size_t(i)])) {
        CurrentIndex = i;
        Settings.AlbumPosition = i - start;
        found = true;
      }
    }
    if (!found) {
      CurrentIndex = start;
      Settings.AlbumPosition = 0;
      PlayRandomSong(threshold, direction, 0);
      return;
    }
  } else {
    auto it = std::find_if(PlayList.begin(), PlayList.end(), HistoryHolds);
    if (it == PlayList.end()) {
      CurrentIndex = 0;
      Settings.AlbumPosition = 0;
      PlayRandomSong(threshold, direction, 0);
      return;
    }
    CurrentIndex = int(it - PlayList.begin());
  }
  HandOverCurrent();
  CoverStep(direction);
  LoadCurrentAlbum(0);
  AlbumFlowStep();
  KineticReset();
}

void PlayRandomSong(int threshold, int direction, int albumFlag) {
  // A seek waiting for the song being left is never applied to the new one.
  SeekPending = 0;
  SeedQueueRandom(plat::GetTickCount());
  if (!CurrentEntry()) return;
  if (RepeatAlbum == kRepeatAlbum) {
    // A song of the current album, as far as the queue holds it.
    const int start = AlbumStartIndex();
    const int size = std::min(AlbumSize(), NoMusic() - start);
    if (NoMusic() > 1 && size >= 2) {
      // Album picks are offsets from start, so the song to avoid is given as an offset too.
      const int k = QueueRandomOther(size, CurrentIndex - start);
      CurrentIndex = start + k;
      Settings.AlbumPosition = k;
      // A pick with the unwanted play count gives way to the next song with another one; if all
      // are alike, it stands.
      if (CurrentEntry()->Number == threshold)
        CurrentIndex = WalkFrom(start, size, CurrentIndex, [threshold](const ListEntry& e) { return e.Number != threshold; });
      Settings.AlbumPosition = CurrentIndex - start;
    }
    PlayCurrentEntry(1);
    EmbeddedCoverStep();
  } else {
    if (NoMusic() > 1) {
      CurrentIndex = QueueRandomOther(NoMusic(), CurrentIndex);
      Go2Current();
      if (CurrentEntry()->Number == threshold)
        CurrentIndex = WalkFrom(0, NoMusic(), CurrentIndex, [threshold](const ListEntry& e) { return e.Number < threshold; });
    }
    if (albumFlag == 1) {
      // A random album, drawn with a weight equal to its number of songs.
      LoadCurrentAlbum(0);
      MoveToAlbumStart();
    }
    PlayCurrentEntry(1);
    CoverStep(direction);
    LoadCurrentAlbum(0);
    AlbumFlowStep();
  }
  KineticReset();
}

void Prev() {
  SeekPending = 0;
  PlayPosition = GetPlayPosition();
  Log(u"Prev %d", PlayPosition);
  if (!CurrentEntry()) return;
  // Positions are whole seconds: at 2.9 the value is 2 and the song before plays, from 3.0 on the
  // song restarts.
  if (PlayPosition > 2 || RepeatAlbum == kRepeatSong) {
    RestartSong();
    KineticReset();
    return;
  }
  if (PlayShuffle != kShuffleOff) {
    // Numbered so that the next step forward finds it again: leaving song 3 sets PlayIdentity to 2
    // and plays the song numbered 2, and going on from there returns to 3.
    CurrentEntry()->Value = Settings.PlayIdentity;
    PrevInShuffle();
  } else if (Settings.AlbumPosition == 0 && RepeatAlbum == kRepeatAlbum) {
    // At the album's first song the album wraps to its last, the queue's
    // first album too.
    Settings.AlbumPosition = StepBy(AlbumSize() - 1);
    PlayCurrentEntry(1);
  } else if (CurrentIndex > 0) {
    --CurrentIndex;
    --Settings.AlbumPosition;
    PlayCurrentEntry(1);
    if (Settings.AlbumPosition < 0) {
      LoadCurrentAlbum(0);
      CoverStep(-1);
      AlbumFlowStep();
    } else {
      EmbeddedCoverStep();
    }
  } else if (RepeatAlbum == kRepeatAll) {
    CurrentIndex = NoMusic() - 1;
    PlayCurrentEntry(1);
    LoadCurrentAlbum(0);
    CoverStep(-1);
    AlbumFlowStep();
  }
  KineticReset();
}

void PrevInShuffle() {
  if (!CurrentEntry()) return;
  const int q = Settings.PlayIdentity;
  Settings.PlayIdentity = q - 1;
  if (q > 1) {
    PlayByPlayIdentity(CurrentEntry()->Number, -1);
    return;
  }
  // The start of the history.
  if (RepeatAlbum == kRepeatOff) {
    FullStop();
    return;
  }
  // Wraps to the highest number a full history can have; if no entry holds it, a random song
  // plays.
  Settings.PlayIdentity = RepeatAlbum == kRepeatAlbum ? AlbumSize() : NoMusic();
  PlayByPlayIdentity(1, -1);
}

void NextAlbum() {
  if (RepeatAlbum == kRepeatSong || !CurrentEntry()) return;
  // In a queue made from a list screen this is just a step to the next song.
  if (PlaySubList != 1) {
    if (PlayShuffle == kShuffleAlbums) ResetPlayIdentity();
    // To the album's last song; with no known place in the album, from here.
    if (Settings.AlbumPosition >= 0)
      Settings.AlbumPosition += StepBy(std::max(0, AlbumSize() - Settings.AlbumPosition - 1));
  }
  // From the album's last song the step leads into the next album, or back to this album's start
  // when it repeats: position 4 of 5 becomes 5, which is no longer below AlbumSize.
  LoadNextMusic(1);
}

void PrevAlbum() {
  if (RepeatAlbum == kRepeatSong || !CurrentEntry()) return;
  if (PlayShuffle == kShuffleAlbums) ResetPlayIdentity();
  MoveToAlbumStart();
  // Read after the move, when index 0 can only mean the queue's first album.
  const bool firstAlbum = CurrentIndex == 0;
  SeekPending = 0;
  if (RepeatAlbum == kRepeatAlbum) {
    PlayCurrentEntry(1);
    LoadCoverOf(CurrentEntry()->Text);
    AlbumFlowStep();
  } else {
    if (firstAlbum) {
      CurrentIndex = NoMusic() - 1;
      LoadCurrentAlbum(0);
      MoveToAlbumStart();
    } else {
      StepBy(-1);
      LoadCurrentAlbum(1);
      // With an album start at 12 and 4 songs before it, StepBy(-1) lands on 11 and this goes on
      // to 8; flag 1 has already set AlbumPosition to 0.
      StepBy(-(AlbumSize() - 1));
    }
    PlayCurrentEntry(1);
    CoverStep(-1);
    AlbumFlowStep();
  }
  KineticReset();
}

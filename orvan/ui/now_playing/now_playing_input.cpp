// The Now Playing screen under the pen: the seek and volume knobs, the
// flip button, the transport, repeat and shuffle buttons, the track rows,
// the slide panel's toggle by a tap on the page, the album flicks and the
// double tap into the album flow; and the key seek of a held arrow.
#include <algorithm>
#include <climits>

#include "orvan/core/control/media_bridge.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/library/library_lists.h"
#include "orvan/core/queue/play_queue.h"
#include "orvan/core/queue/queue_moves.h"
#include "orvan/core/services.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/bitmap.h"
#include "orvan/ui/album_flow/album_flow_moves.h"
#include "orvan/ui/bars/top_buttons.h"
#include "orvan/ui/hit_rect.h"
#include "orvan/ui/input/pen_state.h"
#include "orvan/ui/input/screen_input.h"
#include "orvan/ui/input/touch_gestures.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/row_lists/row_ring.h"
#include "orvan/ui/row_lists/title_rows.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/screens/frame_tick.h"
#include "orvan/ui/screens/screen_state.h"
#include "orvan/ui/screens/transitions.h"
#include "orvan/ui/skin/skin_values.h"
#include "platform/system/clock.h"

// Set by a touch down in the right end of the top band and used up by TopBandPenUp.
uint8_t FlipPressed = 0;
// The last seek position in pixels along the bar, not a screen x. It saves NowPlayingDragMove from
// making the time texts again while the knob stands still.
int SeekKnobLastX = 0;

namespace {

constexpr int kFlipZone = 40;
constexpr int kTapRadius = 10;
constexpr int kTrackListGap = 16;
constexpr int kKeySeekStep = 5;

// The knob with one knob size of margin on every side.
bool OnPositionKnob(int x, int y) {
  // The area is three knobs wide and three high, with the knob in the middle.
  int w = SmallBarButtonImage.Width, h = SmallBarButtonImage.Height;
  return PointInRect(x, y, PositionKnobX - w, PositionKnobY - h, PositionKnobX + 2 * w, PositionKnobY + 2 * h);
}

// Within a knob height above and two below the position knob's top.
bool NearPositionBar(int y) {
  int h = SmallBarButtonImage.Height;
  return PositionKnobY - h < y && y < PositionKnobY + 2 * h;
}

// The same boxes serve the press and the release, so a button acts when the pen both lands on it
// and leaves from it.
bool InPlay(int x, int y) { return PointInRect(x, y, PlayButtonX, PanelTop, PlayButtonX + PlayImage.Width, PanelTop + PlayImage.Height); }
bool InForward(int x, int y) {
  return PointInRect(x, y, ForwardButtonX, PanelTop, ForwardButtonX + ForwardImage.Width, PanelTop + ForwardImage.Height);
}
bool InBackward(int x, int y) {
  return PointInRect(x, y, BackwardButtonX, PanelTop, BackwardButtonX + BackwardImage.Width, PanelTop + BackwardImage.Height);
}

// The repeat and shuffle boxes begin right under the song bar and are one song bar high.
int PanelBoxTop() { return StatusBarHeight + SongBarHeight; }
bool InRepeatBox(int x, int y) { return PointInRect(x, y, 0, PanelBoxTop(), RepeatFrameWidth, PanelBoxTop() + SongBarHeight); }
bool InShuffleBox(int x, int y) {
  return PointInRect(x, y, ScreenWidth - RepeatFrameWidth, PanelBoxTop(), ScreenWidth, PanelBoxTop() + SongBarHeight);
}

// Contains the scroll offset, so rows found or marked from it follow the scrolled list.
int TrackListTop() { return SongBarHeight + TrackListOffset + Scaled(kTrackListGap); }

// The row of the track list under y, -1 above the list or past its rows.
int TrackRowAt(int y) {
  int top = TrackListTop();
  // A y above the list has to be refused before the division, which would round a small negative
  // distance to row 0. The height test keeps out a division by zero.
  if (y < top || TrackRowHeight <= 0) return -1;
  int row = (y - top) / TrackRowHeight;
  return row < AlbumSize() ? row : -1;
}

void PressTrackRow(int row) {
  int top = TrackListTop() + row * TrackRowHeight;
  TrackRowPressRect = {0, top, ScreenWidth, top + TrackRowHeight};
}

// The knob's place for a target second on the position bar.
void PlacePositionKnob(int seconds) {
  // With a duration of 240 and a bar of 200, second 60 lies 50 pixels along. Half a knob is then
  // taken off so that its middle marks the place. An unknown duration puts it at the start.
  int span = Duration > 0 ? int(int64_t(seconds) * SmallBarOnImage.Width / Duration) : 0;
  PositionKnobX = PositionBarX + span - (SmallBarButtonImage.Width >> 1);
}

// The queue entry of track row `row` of the current album: the entry k
// rows away when it holds that song (an album's songs lie together), else
// the song's entry found by its path; -1 when the queue does not hold it.
int QueueIndexOfTrackRow(int row) {
  const plat::U16& song = AlbumSongs[size_t(row)];
  // With CurrentIndex 12, album position 3 and row 5 the guess is entry 14. The path is compared
  // as well, since the guess fails when the queue has another order. Trying it first also picks
  // the nearby copy when a song is queued twice.
  int64_t near = int64_t(CurrentIndex) + (row - Settings.AlbumPosition);
  if (CurrentIndex >= 0 && near >= 0 && near < int64_t(PlayList.size()) && PlayList[size_t(near)].Text == song)
    return int(near);
  for (size_t i = 0; i < PlayList.size(); ++i)
    if (PlayList[i].Text == song) return int(i);
  return -1;
}

void PlayTrackRow(int row) {
  PressTrackRow(row);
  int index = QueueIndexOfTrackRow(row);
  // The row stays marked as pressed, but playback and the album position are left untouched.
  if (index < 0) {
    if (DebugOn) DebugPrint(u"Track row %d is not in the queue", row);
    return;
  }
  // Position and index must name the new song before PlayCurrentEntry starts it, and a waiting
  // seek is dropped so that it is not applied to that song.
  Settings.AlbumPosition = row;
  CurrentIndex = index;
  SeekPending = 0;
  UpdatePlayStatus(0);
  PlayCurrentEntry(1);
  // Pictures taken from the tags can differ from song to song, so the cover is loaded again
  // although the album's folder is the same.
  if (AlwaysLoadEmbedAlbumPic) {
    const ListEntry* entry = CurrentEntry();
    NowPlayingFolder = CopyFolderPart(entry ? plat::U16View(entry->Text) : plat::U16View());
    LoadNowPlayingPicture(NowPlayingFolder, CoverImage, CoverReflectionImage);
  }
  MarkAlbumSongsPlayed();
}

void Flip() {
  // The titles are read at the first flip and kept while the flag stands.
  if (!AlbumTitlesLoaded) {
    LoadCurrentAlbumTitles();
    AlbumTitlesLoaded = 1;
  }
  int backY = SongBarHeight + Scaled(kTrackListGap);
  // The track list is drawn and captured first, because the flip turns between two finished
  // pictures: the cover and the piece of the list page as large as TrackListBackImage.
  DrawTrackListPage(0);
  Snapshot(ScreenSnapshot2);
  orvan::CopyBitmapRect(ScreenSnapshot1, ScreenSnapshot2, TrackListBackImage.Width, TrackListBackImage.Height, 0,
                        backY, 0);
  if (ShowSlide) SlidePanelAlpha = 5;
  const orvan::Bitmap& cover = HasCover ? CoverImage : DefaultCoverImage;
  // The two calls mirror each other: the picture being left and its y come first, the one being
  // turned to comes second.
  if (!TrackListShown) FlipNowPlayingScreen(cover, ScreenSnapshot1, CoverY, backY, true, false, 1, 0);
  else FlipNowPlayingScreen(ScreenSnapshot1, cover, backY, CoverY, false, true, 2, 0);
}

// The top band: Up, the flip button, and the double tap.
void TopBandPenUp(int x, int y) {
  if (ReleaseUpButton(x, y) == 1) {
    PM2Back();
    return;
  }
  if (FlipPressed) {
    // Cleared before the place is tested, so a pen lifted outside the button drops the press
    // without flipping.
    FlipPressed = 0;
    if (PointInRect(x, y, ScreenWidth - Scaled(kFlipZone), StatusBarHeight, ScreenWidth, TopBarHeight)) Flip();
    return;
  }
  if (IsDoubleTap(x, y)) {
    EnterAlbumFlow(0);
    DragActive = 0;
    return;
  }
  // A tap that did nothing else is remembered here as the possible first half of a double tap.
  LastTapX = x;
  LastTapY = y;
  LastTapTick = plat::GetTickCount();
}

bool TransportPenUp(int x, int y) {
  // Each mark is cleared whether or not the pen is still on its button, so sliding off before
  // lifting cancels the action.
  if (PlayPressed) {
    PlayPressed = 0;
    if (InPlay(x, y)) PauseMusic();
  } else if (ForwardPressed) {
    ForwardPressed = 0;
    if (InForward(x, y)) LoadNorRMusic();
  } else if (BackwardPressed) {
    BackwardPressed = 0;
    if (InBackward(x, y)) Prev();
  }
  return true;
}

// The repeat and shuffle boxes of the slide panel: true when one was
// pressed.
bool PanelBoxPenUp(int x, int y) {
  if (RepeatPressed) {
    RepeatPressed = 0;
    if (InRepeatBox(x, y)) {
      // Steps 0, 1, 2, 3 and back to 0. While PlaySubList is set, 2 is passed over, so 1 leads to
      // 3.
      RepeatAlbum = uint8_t(RepeatAlbum + 1 > 3 ? 0 : RepeatAlbum + 1);
      if (PlaySubList && RepeatAlbum == 2) RepeatAlbum = 3;
      WriteRegByte(u"RepeatAlbum", RepeatAlbum);
    }
    return true;
  }
  if (ShufflePressed) {
    ShufflePressed = 0;
    if (InShuffleBox(x, y)) {
      // Steps 0, 1, 2 and back to 0. Entering 2 marks the current album's songs as played,
      // entering 1 resets the play identity, and 0 does neither.
      uint8_t next = uint8_t(PlayShuffle + 1 > 2 ? 0 : PlayShuffle + 1);
      PlayShuffle = next;
      if (next == 2) MarkAlbumSongsPlayed();
      else if (next == 1) ResetPlayIdentity();
      UpdateTrackIndexText();
      WriteRegByte(u"PlayShuffle", next);
    }
    // True even when the pen left the box, so NowPlayingPenUp does not go on to treat the release
    // as a tap on the page.
    return true;
  }
  return false;
}

// A tap on the page: a track row plays, elsewhere the slide panel toggles.
void PageTap(int x, int y) {
  // A release with no drag active, or one too far from the touch down, is not a tap.
  if (!DragActive || !IsNearTouchDown(x, y, kTapRadius)) return;
  if (TrackRowPressed && IsMoveDue()) {
    int row = TrackRowAt(y);
    if (row >= 0) {
      PlayTrackRow(row);
      return;
    }
  } else if (!TrackListShown && IsMoveDue()) {
    ShowSlide = uint8_t(!ShowSlide);
    if (ShowSlide) {
      // The times are brought up to date as the panel appears. While paused the stored position is
      // used instead of asking for a new one.
      if (!Settings.Paused) PlayPosition = GetPlayPosition();
      UpdateTimeTexts(PlayPosition);
    }
  }
}

}  // namespace

// The areas are asked from the most specific to the page itself, and the first that takes the
// touch ends the search. 1 is returned just when a drag of the page has begun; presses on controls
// and touches outside the page give 0.
int NowPlayingTouchDown(int x, int y) {
  int w = ScreenWidth, h = ScreenHeight;
  // The knob comes before the bands, so its wide margin wins where it overlaps them.
  if (ShowSlide && OnPositionKnob(x, y)) {
    SeekPreview = 1;
    SeekKnobLastX = 0;
    return 0;
  }
  if (PressUpButton(x, y)) return 0;
  if (y < TopBarHeight) {
    if (PointInRect(x, y, w - Scaled(kFlipZone), 0, w, TopBarHeight)) FlipPressed = 1;
    return 0;
  }
  // The volume bar lies below PanelTop, so the transport test further down would take these
  // touches if it came first.
  if (y > VolumeKnobY) {
    int kw = BarButtonImage.Width;
    if (PointInRect(x, y, VolumeKnobX - kw, VolumeKnobY, VolumeKnobX + 2 * kw, h)) VolumeKnobPressed = 1;
    return 0;
  }
  if (y > PanelTop && !NoSoftKey) {
    if (InPlay(x, y)) PlayPressed = 1;
    else if (InForward(x, y)) ForwardPressed = 1;
    else if (InBackward(x, y)) BackwardPressed = 1;
    return 0;
  }
  // The boxes take presses just while the slide panel is open and the track list is not in their
  // place.
  if (ShowSlide && !TrackListShown) {
    if (InRepeatBox(x, y)) {
      RepeatPressed = 1;
      return 0;
    }
    if (InShuffleBox(x, y)) {
      ShufflePressed = 1;
      return 0;
    }
  }
  if (!PointInRect(x, y, 0, TopBarHeight, w, h - TopBarHeight)) return 0;
  BeginTouchDrag(x, y);
  if (TrackListShown) {
    int row = TrackRowAt(y);
    if (row >= 0) {
      PressTrackRow(row);
      TrackRowPressed = 1;
    }
  }
  return 1;
}

void NowPlayingPenUp(int x, int y) {
  if (HandleMinimizeCornerTap(x, y)) return;
  // An unfinished seek takes the release wherever the pen is lifted. Away from the bar it is given
  // up, and playback stays where it was.
  if (SeekPreview) {
    SeekPreview = 0;
    if (NearPositionBar(y)) {
      SeekPending = 1;
      // LastDuration holds the target second of the seek here, not a length. It has to reach
      // PlayPosition before ApplyPendingSeek is called.
      PlayPosition = LastDuration;
      ApplyPendingSeek();
    }
    return;
  }
  if (y < TopBarHeight) {
    TopBandPenUp(x, y);
    return;
  }
  if (VolumeKnobPressed) {
    VolumeKnobPressed = 0;
    // The volume is stored once on release; during the drag it is just applied to the player.
    WriteRegDword(u"MusicVolume", uint32_t(Settings.MusicVolume));
    return;
  }
  if (y > PanelTop) {
    TransportPenUp(x, y);
    return;
  }
  // A release of one of the boxes ends here; otherwise the release may be a tap on the page.
  if (ShowSlide && !TrackListShown && PanelBoxPenUp(x, y)) return;
  PageTap(x, y);
  TrackRowPressed = 0;
  DragActive = 0;
}

void ClearTrackListPress() {
  TrackOverscroll = 0;
  TrackRowPressed = 0;
}

// NowPlayingRelease calls this after NowPlayingPenUp, which still needs the marks. Called earlier,
// it would cancel every button.
void ClearNowPlayingMarks() {
  VolumeKnobPressed = 0;
  PlayPressed = 0;
  ForwardPressed = 0;
  BackwardPressed = 0;
  UpPressed = 0;
}

// True means that a knob owns the pen, even when this move changed nothing.
bool NowPlayingDragMove(int x, int y) {
  if (VolumeKnobPressed) {
    int width = BarOnImage.Width;
    // Over a bar picture of no width there is nothing to set.
    if (y >= VolumeKnobY && width > 0) {
      // The clamp lets the pen run past either end. On a bar of 200, 50 pixels along is volume 25.
      int along = std::clamp(x - VolumeBarX, 0, width);
      Settings.MusicVolume = along * 100 / width;
      if (WmpControls) WmpControls->PutVolume(Settings.MusicVolume);
      UpdateFrame();
    }
    return true;
  }
  if (SeekPreview) {
    int width = SmallBarOnImage.Width;
    // Moves outside the strip around the bar leave the knob and its target where they were, until
    // the pen returns.
    if (NearPositionBar(y) && width > 0) {
      int along = std::clamp(x - PositionBarX, 0, width);
      if (along != SeekKnobLastX) {
        // With a bar of 200 and a duration of 240, 50 pixels along means second 60. The 64-bit
        // product keeps a long duration from overflowing.
        LastDuration = int32_t(int64_t(along) * Duration / width);
        UpdateTimeTexts(LastDuration);
        SeekKnobLastX = along;
      }
      PositionKnobX = PositionBarX - SmallBarButtonImage.Width / 2 + along;
      UpdateFrame();
    }
    return true;
  }
  return false;
}

void NowPlayingTouchMove(int dy) {
  if (TrackListShown) ScrollTrackList(dy);
}

void NowPlayingGestures() {
  if (TrackListShown) {
    if (!TrackRowPressed) return;
    // A pen that has moved too far is scrolling, so the row loses its press and the release does
    // not play it.
    if (!IsNearTouchDown(TouchX, TouchY, kTapRadius)) {
      TrackRowPressed = 0;
      return;
    }
    if (TrackRowHeight <= 0) return;
    int row = (TouchY - TrackListTop()) / TrackRowHeight;
    PressTrackRow(row);
    return;
  }
  if (!(TopBarHeight < TouchY && TouchY < PanelTop)) return;
  int flick = Scaled(kFlickDistance);
  // Album flicks count below the second song bar's height, which leaves out the area of the repeat
  // and shuffle boxes.
  if (TouchY > StatusBarHeight + 2 * SongBarHeight) {
    if (FlowDragVelocity < -flick) PrevAlbum();
    else if (FlowDragVelocity > flick) NextAlbum();
  }
  // The outer thirds mirror each other: the flick that passes 1 on the left passes 4 on the right.
  // The middle third does not react.
  if (TouchX < ThirdWidth) {
    if (KineticVelocity < -flick) EnterAlbumFlow(1);
    else if (KineticVelocity > flick) EnterAlbumFlow(4);
  } else if (TouchX > TwoThirdsWidth) {
    if (KineticVelocity < -flick) EnterAlbumFlow(4);
    else if (KineticVelocity > flick) EnterAlbumFlow(1);
  }
}

void NowPlayingReleasePrepare(bool slow) {
  if (TrackListShown) {
    PrepareListBounce(TrackOverscroll, TrackListOffset, TrackListMin, slow);
  } else if (IsSlowReleaseX()) {
    // A slow release discards the drag's speed and time, so it leaves no flick behind.
    FlowDragVelocity = 0;
    FlowDragTime = 0;
  }
}

void NowPlayingRelease(int x, int y, bool slow) {
  // The release is prepared while the drag's state still stands. NowPlayingPenUp then reads the
  // marks, and what is left of them is cleared last.
  NowPlayingReleasePrepare(slow);
  NowPlayingPenUp(x, y);
  ClearNowPlayingMarks();
  DragActive = 0;
  UpdateFrame();
}

void NowPlayingKineticStep() {
  if (TrackListShown && KineticTime != 0) {
    ListKineticStep(ScrollTrackList, TrackOverscroll);
    return;
  }
  // With no list motion to carry on, leftover speed is dropped once the pen is up.
  if (!DragActive) StopKineticScrolling();
}

void PreviewKeySeek(bool forward) {
  // Stops counting at the largest int, since one more repeat would overflow the counter.
  if (SeekKeyRepeats == INT_MAX) return;
  ++SeekKeyRepeats;
  SeekPreview = 1;
  // The step grows from a fixed PlayPosition: from second 60 the repeats show 65, 70 and 75. The
  // target stays between 0 and Duration, and playback itself does not move until EndKeySeek.
  int64_t step = int64_t(kKeySeekStep) * SeekKeyRepeats;
  int64_t target = forward ? std::min<int64_t>(PlayPosition + step, Duration) : std::max<int64_t>(PlayPosition - step, 0);
  LastDuration = int32_t(target);
  PlacePositionKnob(LastDuration);
  UpdateTimeTexts(LastDuration);
}

void EndKeySeek() {
  // Without a preview there is no target to go to, and just the repeat count is reset for the next
  // held key.
  if (SeekPreview) {
    PlayPosition = LastDuration;
    SeekPreview = 0;
    SeekPending = 1;
    ApplyPendingSeek();
  }
  SeekKeyRepeats = 0;
}

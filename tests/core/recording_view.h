// A view table for tests of the model: every call the core makes to the
// screens is written down as "Name args", and the two questions it asks
// (which random row, whether the track list shows) get the test's answers.
// The table the core had before comes back when the recorder goes.
#pragma once

#include <string>
#include <vector>

#include "orvan/core/services.h"
#include "platform/text/ustring.h"

namespace test {

// Holds one recorder's notes and the answers the test sets: calls keep the order they were made
// in, and randomEntry and trackListShown may be changed at any time before the core asks.
struct ViewRecord {
  std::vector<std::string> calls;
  plat::U16 randomEntry;
  bool trackListShown = false;
};
// The lambdas in the table capture nothing, so they reach the current record through this pointer.
// It is null while no recorder lives, and Note then drops the call.
inline ViewRecord* Recorded = nullptr;

inline std::string Narrow(plat::U16View text) { return plat::ToUtf8(text); }

// Takes the finished line, arguments included, so a test compares one string such as
// "UpdateTimeTexts 75".
inline void Note(std::string call) {
  if (Recorded) Recorded->calls.push_back(std::move(call));
}

class RecordingView {
 public:
  // saved_ copies View before the body overwrites it, which is what lets the destructor put the
  // earlier table back.
  RecordingView() : saved_(View) {
    Recorded = &record_;
    // NowPlayingShowsTrackList is answered without a note, so tests that compare the whole list of
    // calls do not see that question.
    View = PlayerView{
        .SyncLists = [](plat::U16View path) { Note("SyncLists " + Narrow(path)); },
        .UpdateHeaderButtons = [](int state) { Note("UpdateHeaderButtons " + std::to_string(state)); },
        .PickRandomEntry = []() {
          // Noted before it is answered, so the question stands in the list ahead of whatever the
          // core does with the row.
          Note("PickRandomEntry");
          return Recorded ? Recorded->randomEntry : plat::U16();
        },
        .ResetRowCacheScroll = []() { Note("ResetRowCacheScroll"); },
        .StopKineticScrolling = []() { Note("StopKineticScrolling"); },
        .UpdateTimeTexts = [](int seconds) { Note("UpdateTimeTexts " + std::to_string(seconds)); },
        .PlaceTimeTexts = []() { Note("PlaceTimeTexts"); },
        .UpdateTrackIndexText = []() { Note("UpdateTrackIndexText"); },
        .LoadNowPlayingPicture = [](plat::U16View folder) { Note("LoadNowPlayingPicture " + Narrow(folder)); },
        .SlideNowPlayingCover = [](int direction) { Note("SlideNowPlayingCover " + std::to_string(direction)); },
        .NowPlayingShowsTrackList = []() { return Recorded && Recorded->trackListShown; },
        .ShowNowPlayingFromRight = []() { Note("ShowNowPlayingFromRight"); },
        .ResetTrackList = [](int minOffset) { Note("ResetTrackList " + std::to_string(minOffset)); },
        .LoadTrackListTitles = []() { Note("LoadTrackListTitles"); },
        .PM2Back = []() { Note("PM2Back"); },
        .RenderSongText = [](SongTextField field,
                             plat::U16View text) { Note("RenderSongText " + std::to_string(int(field)) + " " + Narrow(text)); },
        .ReleaseSongText = [](SongTextField field) { Note("ReleaseSongText " + std::to_string(int(field))); },
        .LayoutSongBar = []() { Note("LayoutSongBar"); },
        .AssignAF = [](int count) { Note("AssignAF " + std::to_string(count)); },
        .SyncAlbumFlowToCurrent = []() { Note("SyncAlbumFlowToCurrent"); },
        .SetBatteryStatus = [](uint8_t level,
                               uint8_t line) { Note("SetBatteryStatus " + std::to_string(level) + " " + std::to_string(line)); },
        .WriteCurrentTrackInfo =
            [](plat::U16View title, plat::U16View artist, plat::U16View album) {
              Note("WriteCurrentTrackInfo " + Narrow(title) + "|" + Narrow(artist) + "|" + Narrow(album));
            },
    };
  }
  // Clears Recorded instead of restoring an earlier value, so recorders are used one at a time,
  // not nested.
  ~RecordingView() {
    View = saved_;
    Recorded = nullptr;
  }
  // Recorded points into this very object and the destructor resets globals, so a copy must not
  // exist.
  RecordingView(const RecordingView&) = delete;
  RecordingView& operator=(const RecordingView&) = delete;

  ViewRecord& record() { return record_; }
  // Matches a whole line: "ResetTrackList 0" is found, "ResetTrackList" alone is not. For order or
  // repeats, look at record().calls.
  bool Called(const std::string& call) const {
    for (const std::string& c : record_.calls)
      if (c == call) return true;
    return false;
  }

 private:
  PlayerView saved_;
  ViewRecord record_;
};

}  // namespace test

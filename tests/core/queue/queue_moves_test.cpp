// Next, previous, album and random moves as a table of scenarios: modes, a
// queue laid out by folders, a tap on a song and a sequence of commands,
// and what each step handed to the control.
#include <gtest/gtest.h>

#include "core/queue/queue_fixture.h"
#include "orvan/core/queue/queue_moves.h"

namespace {

struct Scenario {
  const char* name;
  int shuffle, repeat;
  const char* queue;     // songs in queue order; "!" first: made from a list screen
  const char* tap;       // the song tapped
  int screen;            // ScreenState at the tap (1 Songs, 0 a playlist page)
  const char* commands;  // n next, p previous at 0 s, q at 2.9 s, P at 3.0 s,
                         // N next album, B previous album, r random (command 105)
  const char* expected;  // per step: the songs handed over, "restart", "stop" or "-"
  const char* counts;    // play counts at the end, where they matter
};

void PrintTo(const Scenario& s, std::ostream* out) { *out << s.name; }

// Random draws are all 0: a pick of k among n others is the first entry
// that is not the current one.
const Scenario kScenarios[] = {
    // Next, shuffle off.
    {"OffRepeatOffStopsAfterTheLast", 0, 0, "A1 A2 B1 B2 B3 C1", "B3", 1, "nnn", "B3 C1 stop A2", ""},
    {"OffRepeatAllWraps", 0, 1, "A1 A2 B1 B2 B3 C1", "C1", 1, "nn", "C1 A1 A2", ""},
    {"OffRepeatAlbumLoopsTheAlbum", 0, 2, "A1 A2 B1 B2 B3 C1", "B1", 1, "nnnp", "B1 B2 B3 B1 B3", ""},
    {"OffRepeatAlbumAtTheQueueEnd", 0, 2, "A1 A2 B1 B2", "B2", 1, "n", "B2 B1", ""},
    {"RepeatSongRestarts", 0, 3, "A1 A2 B1", "A2", 1, "nqp", "A2 restart restart restart", "A1=0 A2=1 B1=0"},
    // Previous, shuffle off.
    {"PreviousAfter3SecondsRestarts", 0, 0, "A1 A2 B1 B2 B3 C1", "B2", 1, "qP", "B2 B1 restart", ""},
    {"PreviousLeavesTheAlbumThenStopsAtTheFirst", 0, 0, "A1 A2 B1 B2 B3 C1", "B1", 1, "ppp", "B1 A2 A1 -", ""},
    {"PreviousRepeatAllWrapsToTheLast", 0, 1, "A1 A2 B1 C1", "A1", 1, "p", "A1 C1", ""},
    {"PreviousRepeatAlbumWrapsInTheFirstAlbum", 0, 2, "A1 A2 B1", "A1", 1, "p", "A1 A2", ""},
    // Song shuffle: history, then draws of songs played less.
    {"ShuffleRepeatOffStopsAfterAPass", 1, 0, "A1 A2 A3 B1 B2", "A1", 1, "nnnnn", "A1 A2 A3 B1 B2 stop", ""},
    {"ShuffleRepeatAllStartsANewPass", 1, 1, "A1 A2 A3 B1 B2", "A1", 1, "nnnnn", "A1 A2 A3 B1 B2 A1", ""},
    {"ShuffleHistoryIsReplayedUncounted", 1, 0, "A1 A2 A3 B1 B2", "A1", 1, "nnpn", "A1 A2 A3 A2 A3",
     "A1=1 A2=1 A3=1 B1=0 B2=0"},
    {"ShufflePreviousAtTheHistoryStartStops", 1, 0, "A1 A2 A3", "A1", 1, "p", "A1 stop", ""},
    {"ShufflePreviousAtTheHistoryStartDraws", 1, 1, "A1 A2 A3", "A1", 1, "p", "A1 A2", ""},
    {"ShuffleRepeatAlbumStaysInTheAlbum", 1, 2, "A1 A2 B1 B2 B3 C1", "B1", 1, "nnn", "B1 B2 B3 B1", ""},
    {"ShuffleRepeatSongRestarts", 1, 3, "A1 A2", "A1", 1, "n", "A1 restart", ""},
    // Album shuffle: a tap outside the Songs screen starts at the album's
    // first song; each album plays through, then a random album.
    {"AlbumShuffleRepeatOffStopsAfterAPass", 2, 0, "A1 A2 B1 B2 C1", "A2", 0, "nnnnn", "A1 A2 B1 B2 C1 stop", ""},
    {"AlbumShuffleRepeatAllStartsANewPass", 2, 1, "A1 A2 B1 B2 C1", "A2", 0, "nnnnn", "A1 A2 B1 B2 C1 A1", ""},
    {"AlbumShuffleFromTheSongsScreenStartsThere", 2, 0, "A1 A2 B1 B2 C1", "A2", 1, "n", "A2 B1", ""},
    {"AlbumShuffleRepeatAlbumStaysInTheAlbum", 2, 2, "A1 A2 B1 B2 B3 C1", "B1", 1, "nnn", "B1 B2 B3 B1", ""},
    {"AlbumShuffleRepeatSongRestarts", 2, 3, "A1 A2", "A1", 1, "n", "A1 restart", ""},
    // Albums.
    {"NextAlbumThenStop", 0, 0, "A1 A2 B1 B2 B3 C1", "A1", 1, "NNN", "A1 B1 C1 stop", ""},
    {"NextAlbumRepeatAllWraps", 0, 1, "A1 A2 B1 C1", "C1", 1, "N", "C1 A1", ""},
    {"NextAlbumRepeatAlbumRestartsTheAlbum", 0, 2, "A1 A2 B1 B2 B3 C1", "B2", 1, "N", "B2 B1", ""},
    {"NextAlbumInShuffleTakesTheNextAlbum", 1, 0, "A1 A2 B1 B2 B3 C1", "A2", 1, "N", "A2 B1", ""},
    {"NextAlbumInAListScreenQueueIsNext", 0, 0, "!B1 B2 B3", "B1", 1, "N", "B1 B2", ""},
    {"PreviousAlbumWrapsFromTheFirstToTheLast", 0, 0, "A1 A2 B1 B2 B3 C1", "B2", 1, "BBB", "B2 A1 C1 B1", ""},
    {"PreviousAlbumRepeatAlbumRestartsTheAlbum", 0, 2, "A1 A2 B1 B2 B3 C1", "B2", 1, "B", "B2 B1", ""},
    {"AlbumMovesDoNothingWithRepeatSong", 0, 3, "A1 A2 B1", "A2", 1, "NB", "A2 - -", ""},
    // Random picks never repeat the current song unless it is alone.
    {"RandomCommandTakesAnotherSong", 0, 0, "A1 A2 B1", "A1", 1, "r", "A1 A2", ""},
    {"RandomCommandOnOneSongReplaysIt", 0, 0, "!C1", "C1", 1, "r", "C1 C1", ""},
    // Playlists: an album's songs apart, or a path in another case (its
    // place in the folder unknown). Moves are held inside the queue.
    {"ListAlbumMovesHeldAtTheQueueStart", 0, 0, "!B3 B1", "B3", 1, "Bp", "B3 B1 B3", ""},
    {"ListRepeatAlbumPreviousHeldAtTheStart", 0, 2, "!B3 B1", "B3", 1, "p", "B3 -", ""},
    {"UnknownAlbumPlaceMovesAsSongs", 0, 0, "!A1x A2x", "A1x", 1, "NB", "A1x A2x A1x", ""},
};

class QueueMoves : public test::QueueTest, public ::testing::WithParamInterface<Scenario> {};

std::string RunStep(test::QueueTest& t, test::ScriptedControl& control, char command) {
  size_t urls = control.Urls().size();
  int stops = control.Count("stop"), plays = control.Count("play");
  uint8_t alpha = NowPlayingAlpha;
  control.SetPosition(command == 'q' ? 2.9 : command == 'P' ? 3.0 : 0.0);
  switch (command) {
    case 'n': LoadNorRMusic(); break;
    case 'p': case 'q': case 'P': Prev(); break;
    case 'N': NextAlbum(); break;
    case 'B': PrevAlbum(); break;
    case 'r': PlayRandomSong(CurrentEntry() ? CurrentEntry()->Number : 0, 1, 0); break;
    default: ADD_FAILURE() << "unknown command " << command;
  }
  t.ExpectConsistent();
  std::string out = t.Handed(urls);
  if (alpha == kSongLoaded && NowPlayingAlpha == kNothingLoaded) out += out.empty() ? "stop" : " stop";
  if (out.empty() && control.Count("stop") > stops && control.Count("play") > plays) out = "restart";
  return out.empty() ? "-" : out;
}

TEST_P(QueueMoves, HandsOverTheExpectedSongs) {
  const Scenario& s = GetParam();
  LayOut(s.queue);
  PlayShuffle = uint8_t(s.shuffle);
  RepeatAlbum = uint8_t(s.repeat);
  Settings.ScreenState = uint8_t(s.screen);
  SetPlayMusic(test::SongPath(s.tap));
  std::string steps = Handed();
  for (const char* c = s.commands; *c; ++c) steps += " " + RunStep(*this, control, *c);
  EXPECT_EQ(steps, s.expected);

  if (*s.counts) {
    std::string counts;
    for (const ListEntry& e : PlayList)
      counts += (counts.empty() ? "" : " ") + test::SongName(e.Text) + "=" + std::to_string(e.Number);
    EXPECT_EQ(counts, s.counts);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, QueueMoves, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace

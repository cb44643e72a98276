// The play queue and its transport: which song plays, play and pause, the
// full stop and the resume of the last song at start. The queue itself is
// PlayList with CurrentIndex (library_lists.h): one vector and an index, so
// the current entry is always the entry at the index. The rules for next,
// previous, albums and random picks are in queue_moves.h.
//
// Everything here runs on the UI thread. Every operation leaves
// CurrentIndex inside the queue (or -1 on an empty queue), and an operation
// on an empty queue, or with no current entry, hands nothing to the control.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "orvan/core/state/screen.h"
#include "platform/text/ustring.h"

// PlayShuffle values.
inline constexpr uint8_t kShuffleOff = 0, kShuffleSongs = 1, kShuffleAlbums = 2;
// RepeatAlbum values.
inline constexpr uint8_t kRepeatOff = 0, kRepeatAll = 1, kRepeatAlbum = 2, kRepeatSong = 3;
// The bytes of the screens the queue changes to or tests.
inline constexpr uint8_t kSongsScreen = uint8_t(Screen::Songs), kNowPlayingScreen = uint8_t(Screen::NowPlaying),
                         kAlbumFlowScreen = uint8_t(Screen::AlbumFlow);
// NowPlayingAlpha: a song was handed to the control, or none.
inline constexpr uint8_t kSongLoaded = 32, kNothingLoaded = 10;

// --- Operations ---------------------------------------------------------------

// Plays a chosen song (a tap on a song row); see the queue notes in the
// architecture page for what happens when it is in neither queue nor library.
void SetPlayMusic(plat::U16View path);
// The queue from a list screen's row keys; a first token row (a shuffle row)
// is skipped. PlaySubList becomes 1.
void AssignPlayListFromView(const std::vector<plat::U16>& rowKeys, bool startsWithTokenRow);
// The whole library, shuffled, from a random song.
void PlayShuffleAll();
// Play/pause toggle; with nothing loaded it starts PlayShuffleAll.
void PauseMusic();
// Stops, puts the queue on its first entry and leaves Now Playing.
void FullStop();
// The start-up resume of LastMusic.
void Reload();
// Reads the current entry's folder into AlbumSongs; AlbumPosition from the
// current path (flag 0) or 0 (flag 1).
void LoadCurrentAlbum(int flag);
// Moves to the album's first song; returns the old AlbumPosition.
int RewindToAlbumStart();
// Clears the shuffle history and the play counts.
void ResetPlayIdentity();
// The current entry is the entry at CurrentIndex (kept inside the queue).
void Go2Current();
// In album shuffle: the album's songs before the current one count as heard.
void MarkAlbumSongsPlayed();
// Adds amount to the current entry's play count and hands it to the control
// from its start.
void PlayCurrentEntry(int amount);

// --- Presentation steps -------------------------------------------------------

// The control's stop, then play unless Paused; position 0. Nothing handed.
void RestartSong();
// Now Playing's cover slides in from direction (1 right, -1 left), or the
// cover of the new folder is loaded directly.
void CoverStep(int direction);
void AlbumFlowStep();
// With AlwaysLoadEmbedAlbumPic, the new song's own cover.
void EmbeddedCoverStep();
void KineticReset();
// The cover of the song's folder, loaded directly.
void LoadCoverOf(plat::U16View path);

// --- Moves inside the queue ---------------------------------------------------

// Moves the current entry by n, held at the ends of the queue; returns how
// far it really moved.
int StepBy(int n);
// Moves to the album's first song (back AlbumPosition entries when that is
// above 0, held at the queue's start); AlbumPosition becomes 0.
void MoveToAlbumStart();
// The index of the album's first song in the queue, by AlbumPosition.
int AlbumStartIndex();

// --- Random source ------------------------------------------------------------

// Seeds the queue's random generator (random picks seed it from the tick
// count at each call).
void SeedQueueRandom(uint32_t seed);
// A random number from the generator, or from the source that tests set.
uint32_t QueueRandom();
// A uniform pick in 0..count-1 other than avoid (count at least 2; avoid
// outside the range takes any).
int QueueRandomOther(int count, int avoid);
// Replaces the generator (tests); an empty function restores it.
void SetQueueRandomSource(std::function<uint32_t()> source);

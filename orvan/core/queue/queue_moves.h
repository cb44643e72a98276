// How the play queue moves: next (the end of a song and every next
// command), previous, next and previous album, and random picks, under the
// repeat mode (RepeatAlbum) and the shuffle mode (PlayShuffle).
//
// Shuffle keeps a history in the entries' play identities: each song the
// shuffle leaves gets the next identity, so previous and next walk through
// what was heard before anything new is drawn. Moves are held at both ends
// of the queue, also when the songs of one folder do not lie together, and
// do nothing on an empty queue or with no current entry.
#pragma once

// Next: the end of a song and every next command.
void LoadNorRMusic();
// Next in queue order with the repeat rules; fromNextAlbum only goes to the
// log.
void LoadNextMusic(int fromNextAlbum);
void NextInAlbumShuffle();
// The entry that carries PlayIdentity, else a random one. direction: 1
// forward, -1 back (the cover's slide).
void PlayByPlayIdentity(int threshold, int direction);
// A random song of the queue (or, with repeat album, of the album); one
// played less than threshold is preferred. albumFlag: start a random album
// at its first song.
void PlayRandomSong(int threshold, int direction, int albumFlag);
void Prev();
void PrevInShuffle();
void NextAlbum();
void PrevAlbum();

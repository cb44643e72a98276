// The interface texts that lang.ini translates, each with its built-in
// English default. LoadLanguage fills them once at start; until then they
// are empty. Each holds at most its limit less one character.
#pragma once

#include "platform/text/ustring.h"

// Most texts keep at most 29 characters, the folder browser's hint 79.
constexpr int kTextLimit = 30;
constexpr int kHintTextLimit = 80;

extern plat::U16 s_NoService, s_FlightMode, s_AllSongs, s_Shuffle, s_ShuffleAlbums, s_BrowseHints, s_Cancel, s_Quit,
    s_About, s_Donate, s_Playlist, s_Playlists, s_song, s_Songs, s_artist, s_Artists, s_album, s_Albums,
    s_SetLibrary, s_RefreshLibrary;

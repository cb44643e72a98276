/*
 * Holds the one definition of the interface texts that the header declares extern.
 */
#include "orvan/ui/skin/interface_texts.h"

plat::U16 s_NoService, s_FlightMode, s_AllSongs, s_Shuffle, s_ShuffleAlbums, s_BrowseHints, s_Cancel, s_Quit,
    s_About, s_Donate, s_Playlist, s_Playlists, s_song, s_Songs, s_artist, s_Artists, s_album, s_Albums,
    s_SetLibrary, s_RefreshLibrary;

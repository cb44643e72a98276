// Bodies of the drawers whose screens are not built yet: each draws nothing.
#include "orvan/ui/screen_drawers.h"

void DrawPlaylistsPage() {}
void DrawSongsPage() {}
void DrawArtistsPage() {}
void DrawAlbumsPage() {}
void DrawNowPlayingScreen(int) {}
void DrawSongBar(int) {}
void DrawCreditLine() {}
void DrawFolderBrowserScreen() {}
void DrawFolderList() {}
void DrawAlbumFlowScreen(float) {}
void DrawAlbumFlow(float) {}
void DrawAlbumFlowInfoPanel() {}
void DrawFlowButtons() {}
void DrawAboutPage() {}

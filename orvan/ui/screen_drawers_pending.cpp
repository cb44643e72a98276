// Bodies of the drawers whose screens are not built yet: each draws nothing.
#include "orvan/ui/screen_drawers.h"

void DrawAlbumFlowScreen(float) {}
void DrawAlbumFlow(float) {}
void DrawAlbumFlowInfoPanel() {}
void DrawFlowButtons() {}
void DrawAboutPage() {}

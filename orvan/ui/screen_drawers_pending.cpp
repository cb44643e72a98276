// Bodies of the drawers whose screens are not built yet: each draws nothing.
#include "orvan/ui/screen_drawers.h"

void DrawAboutPage() {}

// Bodies of the start-up and shutdown operations whose steps are not built
// yet. Each does nothing, or gives the neutral result start-up continues
// with; the step that builds one deletes its body here.
#include "orvan/core/player_state.h"
#include "orvan/core/startup_steps.h"
#include "orvan/ui/bars/bottom_bar.h"

// Interface objects, skin, texts and bars.

// Phone, power, sensors and remotes.
void CreateBtPluginWindow() {}
void LoadWmpUiPlugins() {}
int HookAvrcpWindow(plat::U16View, plat::U16View) { return 0; }
void UnhookPlayerWindows() {}
void ReleaseWmpUiPlugins() {}


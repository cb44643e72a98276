#include "orvan/core/services.h"

#include "orvan/core/debug_log.h"
#include "orvan/core/library_lists.h"
#include "orvan/core/play_queue.h"
#include "orvan/core/player_state.h"
#include "orvan/core/settings.h"
#include "orvan/core/title_rows.h"
#include "orvan/graphics/screen.h"

// Each body is replaced by the step named in services.h.
void StopKineticScrolling() {}
void OpenAboutScreen() {}
void KeepLcdOffAfterRemoteKey() {}
void KineticStep() {}
void HookPlayerWindows() {}
void HideMediaPlayerWindow() {}

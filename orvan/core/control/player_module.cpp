/*
 * Holds the one shared module record and posts messages to the Tessary window, looked up at each
 * call, with the main window's handle as first parameter.
 */
#include "orvan/core/control/player_module.h"

#include "orvan/core/state/player_state.h"
#include "platform/display/display.h"
#include "platform/run/script.h"
#include "platform/system/system.h"

PlayerModule Module;

void PostToTessary(uint32_t message) {
  plat::Hwnd tessary = plat::FindWindow(u"Tessary", u"Tessary");
  if (tessary != plat::Hwnd::None) plat::PostMessage(tessary, message, plat::WParam(MainWindow), 0);
}

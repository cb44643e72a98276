// The credit line at the foot of most screens: it stands at the left while
// CreditLineX runs down from its start value, then slides left until only
// its tail (the web address) is left, where it rests for the rest of the run.
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/now_playing/now_playing_state.h"
#include "orvan/ui/screen_drawers.h"
#include "orvan/ui/skin/skin_values.h"
#include "platform/system/clock.h"

void DrawCreditLine() {
  double& x = Settings.CreditLineX;
  const int drawX = x > 0 ? 0 : int(x);
  orvan::BlitRectToView(CreditImage, orvan::MainScreen, drawX, CreditY, 0, 0, 0, 0, orvan::BLIT_KEYED, 28);
  if (x <= double(CreditTailWidth - CreditImage.Width)) return;
  const uint32_t now = plat::GetTickCount();
  const uint32_t dt = now - CreditTick;
  if (dt > 60) x -= double(ScaledPixel >> 1);
  else x -= double(ScaledPixel) * double(dt) / 60.0;
  CreditTick = now;
}

// The clock in the middle of the status bar, written by the sister
// program's time picture (TimeFormat) or the default one.
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/graphics/text_render.h"
#include "orvan/ui/bars/status_bar.h"
#include "orvan/ui/interface_objects.h"
#include "platform/text/time_picture.h"

plat::U16 ClockText;

void ShowClockTime(const plat::LocalTime& now) {
  plat::U16 text = plat::FormatTimePicture(now, TimeFormat.empty() ? plat::U16View(plat::kDefaultTimePicture)
                                                                     : plat::U16View(TimeFormat));
  if (text.size() > kClockTextMax) {
    text.resize(kClockTextMax);
    if (text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();  // never half a pair
  }
  // The whole text is compared: "1" after "12" is a change.
  if (text == ClockText) return;
  ClockText = text;
  orvan::RenderText(ClockImage, orvan::MainScreen, TextHeight, 400, 0xFFFFFF, ClockText, plat::DT_SINGLELINE, 0, 0, 0,
                    0x0A0A0A, false, 0);
}

void UpdateClockText() { ShowClockTime(plat::GetLocalTime()); }

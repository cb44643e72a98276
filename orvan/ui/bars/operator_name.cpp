// The operator shown at the left of the status bar: its logo from the skin
// when there is one, else its name, shortened to leave room for a data
// icon; "no service" or "flight mode" without one.
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/player_state.h"
#include "orvan/graphics/picture_decode.h"
#include "orvan/graphics/text_render.h"
#include "orvan/ui/bars/status_bar.h"
#include "orvan/ui/interface_objects.h"
#include "orvan/ui/skin/interface_texts.h"
#include "platform/fs/fs.h"
#include "platform/registry/registry.h"
#include "platform/text/format.h"

plat::U16 OperatorText = u" ";
int OperatorX = 1;

namespace {

constexpr uint32_t kFlightModeBit = 0x10;
// The name is read into 260 bytes, its terminator included.
constexpr size_t kOperatorNameUnits = 130;
constexpr size_t kMaxPath = 259;

// The logo file of an operator, or empty when the name cannot be a file
// name in the skin's operator folder (it would reach another folder) or
// the path would pass the path limit.
plat::U16 OperatorLogoPath(plat::U16View name) {
  if (name.empty() || name.find_first_of(u"\\/", 0) != plat::U16View::npos ||
      name.find(u'\0') != plat::U16View::npos)
    return {};
  plat::U16 path = plat::Format(u"%s\\gfx\\operator\\%s.png", ProgramFolder, name);
  if (path.size() > kMaxPath) return {};
  return path;
}

// The first limit - 2 characters and three full stops, for a name longer
// than limit.
void Shorten(plat::U16& name, size_t limit) {
  if (name.size() <= limit) return;
  name.replace(limit - 2, plat::U16::npos, u"...");
}

}  // namespace

void UpdateOperatorName() {
  const int s = ScreenScaleShift;
  OperatorX = 1 << s;
  OperatorText = u" ";
  plat::RegKey key;
  const bool opened = plat::RegOpenKey(plat::HKLM, u"System\\State\\Phone", &key) == plat::kRegOk;
  uint32_t status = 0;
  if (opened && plat::RegGetDword(key, u"Status", &status) != plat::kRegOk) status = 0;
  plat::U16 name;
  if (status & kFlightModeBit) {
    OperatorText = s_FlightMode;
  } else if (!opened || plat::RegGetString(key, u"Current Operator Name", &name, kOperatorNameUnits) != plat::kRegOk) {
    OperatorText = s_NoService;
  } else {
    OperatorX = 22 << s;
    OperatorText = name;
    const plat::U16 logo = OperatorLogoPath(name);
    if (!logo.empty() && plat::FileExists(logo)) {
      if (orvan::LoadPictureFile(OperatorImage, orvan::MainScreen, logo, orvan::kFitNatural, 0, 0)) {
        plat::RegCloseKey(key);
        return;
      }
      // A logo that does not load: the whole name shows instead.
    } else {
      Shorten(OperatorText, StatusIcons[4] != 0 || CellularDataType != 0 ? 9 : 12);
    }
  }
  orvan::RenderText(OperatorImage, orvan::MainScreen, TextHeight, 400, 0xFFFFFF, OperatorText, plat::DT_SINGLELINE, 0,
                    0, 0, 0x0A0A0A, false, 0);
  if (opened) plat::RegCloseKey(key);
}

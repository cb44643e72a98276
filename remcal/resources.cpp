/*
 * Serves Remcal's strings, dialog layouts, menu and accelerators from tables built into the
 * program, looked up by number. Strings are returned by value, while the other tables are
 * function-local statics made on first use and handed out by pointer or reference, so callers may
 * keep them but must not free them.
 */
#include "remcal/resources.h"

#include "remcal/remcal.h"

using plat::U16;

U16 LoadResourceString(uint32_t id, size_t maxUnits) {
  U16 text;
  switch (id) {
    case IDS_APP_TITLE: text = u"Remcal"; break;
    case IDC_REMCAL: text = u"Remcal"; break;
    case IDS_QUIT: text = u"QUIT"; break;
    case IDS_MENU: text = u"MENU"; break;
    default: break;
  }
  // maxUnits leaves room for a terminating zero, as a C buffer would: with a limit of 4, "QUIT"
  // comes back as "QUI". A limit of 0 gives an empty string instead of wrapping round.
  if (text.size() >= maxUnits) text.resize(maxUnits ? maxUnits - 1 : 0);
  return text;
}

const DialogTemplate* FindDialogTemplate(uint32_t id) {
  static const DialogTemplate kAbout{IDD_ABOUTBOX, u"About testForm", u"MS Shell Dlg", 10, 156, 129,
                                     {{-1, 9, 12, 21, 20, u"", true},
                                      {-1, 9, 36, 137, 10, u"Orvan Calibrate HTC Remote v0.58"}}};
  static const DialogTemplate kCalibrate{
      IDD_CALIBRATE, u"Calibrate", u"MS Shell Dlg", 10, 134, 105,
      {{202, 6, 6, 122, 19, u"Please check the following steps are done before run Remcal:"},
       {203, 6, 29, 122, 17, u"1. Turn off TouchFlo3D/2D, HTC Home and FM Radio"},
       {204, 6, 49, 122, 16, u"2. Connect the HTC Wired Remote Control"},
       {205, 6, 70, 122, 24, u"Now, press the PLAY Button on the HTC Wired Remote Control..."}}};
  if (id == IDD_ABOUTBOX) return &kAbout;
  if (id == IDD_CALIBRATE) return &kCalibrate;
  return nullptr;
}

const std::vector<MenuItem>& MenuPopup() {
  static const std::vector<MenuItem> kItems{{IDM_HELP_ABOUT, u"About"}, {IDM_CALIBRATE, u"Calibrate..."}};
  return kItems;
}

// The number is ignored, so any id gets this same table.
const std::vector<Accelerator>& AcceleratorTable(uint32_t) {
  static const std::vector<Accelerator> kTable{{'A', IDM_HELP_ABOUT}, {'Q', IDM_QUIT}};
  return kTable;
}

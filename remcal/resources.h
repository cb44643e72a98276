// Remcal's resources: strings, the menu bar, the menu, the accelerators and
// the two dialog templates (positions and sizes in dialog units).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/text/ustring.h"

struct DialogItem {
  int id;
  int x, y, width, height;
  plat::U16 text;
  bool icon = false;
};

struct DialogTemplate {
  uint32_t id;
  plat::U16 caption;
  plat::U16 font;
  int pointSize;
  int width, height;
  std::vector<DialogItem> items;
};

struct MenuItem {
  uint32_t command;
  plat::U16 text;
};

struct Accelerator {
  uint32_t key;  // virtual key, with Control held
  uint32_t command;
};

// String resource by number; empty for an unknown one. At most maxUnits units.
plat::U16 LoadResourceString(uint32_t id, size_t maxUnits);
const DialogTemplate* FindDialogTemplate(uint32_t id);
// Menu 102's pop-up 0.
const std::vector<MenuItem>& MenuPopup();
const std::vector<Accelerator>& AcceleratorTable(uint32_t id);

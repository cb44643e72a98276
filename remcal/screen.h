// What Remcal shows: its main window with the two-key menu bar and the
// drop-down menu, and the open dialog, drawn full screen into the display
// with the platform's text rendering; the same pictures printed as text lines
// (stderr, like the message boxes) so a run without a window can be read.
#pragma once

#include <cstdint>

#include "remcal/resources.h"

void DrawScreen();
void PrintMainWindow();
void PrintDialog(const DialogTemplate& layout);
// A tap on the main window at screen pixel (x, y): the command it gives, or
// 0 (opening or closing the drop-down menu gives none).
uint32_t MainWindowTap(int x, int y);
// Whether (x, y) is on the open dialog's Done button.
bool DialogDoneButtonAt(int x, int y);

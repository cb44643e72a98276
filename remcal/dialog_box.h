// Modal dialogs from Remcal's templates: a top-level window whose messages
// go to a dialog procedure, run by a message loop of their own until
// EndDialog. The owner is disabled meanwhile.
#pragma once

#include <cstdint>

#include "platform/window/window.h"
#include "remcal/resources.h"

inline constexpr uint32_t WM_INITDIALOG = 0x0110;
inline constexpr int IDOK_COMMAND = 1;
// Shell dialog initialisation flags.
inline constexpr uint32_t SHIDIF_DONEBUTTON = 0x1, SHIDIF_SIZEDLGFULLSCREEN = 0x4, SHIDIF_SIPDOWN = 0x8,
                          SHIDIF_EMPTYMENU = 0x20;

using DlgProc = intptr_t (*)(plat::Hwnd, uint32_t, plat::WParam, plat::LParam);

// The result EndDialog gave; -1 for an unknown template.
intptr_t DialogBox(uint32_t templateId, plat::Hwnd owner, DlgProc proc);
bool EndDialog(plat::Hwnd dialog, intptr_t result);
bool SHInitDialog(plat::Hwnd dialog, uint32_t flags);
// The innermost open dialog and its template, or none.
plat::Hwnd ActiveDialog();
const DialogTemplate* ActiveDialogTemplate();

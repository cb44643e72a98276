// The More menu of the bottom bar, built on the pop-up menu: Refresh
// Library, Set Library, About, Quit and Cancel on the list screens; About,
// Quit and Cancel in the folder browser. It is built afresh each time it
// opens; closing only lets it slide away (DrawBotBar ends it).
#pragma once

// Builds the menu for the current screen state; the caller has set
// PopupMenuOpen.
void OpenMoreMenu();
// Carries out button i of the menu the current screen state shows.
void MoreMenuCommand(int i);

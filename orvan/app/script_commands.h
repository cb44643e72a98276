// The player's commands for --script runs:
//   cmd ID [LPARAM]        posts WM_COMMAND ID to the main window
//   app N WPARAM LPARAM    posts WM_APP + N
//   play PATH              a tap on that song in the Songs list
//   page N, row TEXT       the list pages' (list_screens.h)
#pragma once

// Registers the commands; before the script is read.
void RegisterPlayerScriptCommands();

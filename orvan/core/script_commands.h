// The player's commands for --script runs:
//   cmd ID [LPARAM]        posts WM_COMMAND ID to the main window
//   app N WPARAM LPARAM    posts WM_APP + N
//   play PATH              a tap on that song in the Songs list
#pragma once

#include "platform/text/ustring.h"

// Registers the commands; before the script is read.
void RegisterPlayerScriptCommands();

// What a tap on a song row of the Songs list does to the queue.
void TapSongsListRow(plat::U16View path);

// The debug log "orvan.log" beside the program: UTF-16LE with a byte-order
// mark, created anew at every start, one line per call:
//   "%02d:%02d:%02d \t%d \t%s\r\n"  (local time, free memory, text)
// A line is at most 259 units; a longer one is cut there and loses its line
// end. Callers test DebugOn themselves; DebugPrint writes whenever called.
#pragma once

#include <mutex>

#include "platform/fs/fs_file.h"
#include "platform/text/format.h"

struct DebugLogHandle {
  plat::File file;
  bool open = false;
  std::mutex mutex;  // one line is one write, whichever thread writes it
};

extern DebugLogHandle DebugLogFile;

// Opens DebugLogFile as "orvan.log" and makes CloseDebugLog run at exit.
void InitDebugLog();
// Creates the file named beside the program file (or the name itself when
// it is shorter than 4 units or its second unit is ':') and writes FF FE.
// A file that cannot be created leaves the handle unusable, silently.
void OpenDebugLog(DebugLogHandle* store, plat::U16View name);
void WriteDebugLine(DebugLogHandle* store, plat::U16View text);
// Writes "quit", flushes and closes; later calls do nothing.
void CloseDebugLog();

// Formats at most 255 units (printf-style over char16_t) and writes a line.
template <typename... Args>
void DebugPrint(plat::U16View format, const Args&... args) {
  plat::U16 text = plat::Format(format, args...);
  if (text.size() > 255) text.resize(255);
  WriteDebugLine(&DebugLogFile, text);
}

// Writes outside text (an error text, a device name, a path) as it stands.
void DebugText(plat::U16View text);

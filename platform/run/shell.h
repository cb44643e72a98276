// The shell's execute call: a device program or a web address.
//
// A device program path ("\windows\wmplayer.exe") starts the program that
// stands in for it on this machine, a program beside this one, on the same
// device, without a window of its own. A web address (http:// or https:// only) is opened by xdg-open,
// started with an argument vector (no shell reads it); a run without a
// window only records it. Every call is recorded (ShellExecutions) and said
// on stderr.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/ustring.h"
#include "platform/window/window.h"

namespace plat {

inline constexpr uint32_t SEE_MASK_NOCLOSEPROCESS = 0x40;

struct ShellExecuteInfo {
  uint32_t size = 60;
  uint32_t mask = 0;
  Hwnd hwnd = Hwnd::None;
  U16 verb;
  U16 file;
  U16 parameters;
  int show = SW_SHOWNORMAL;
  int process = 0;  // out: the started process's id with SEE_MASK_NOCLOSEPROCESS (0 for an address)
};

// True when the program was started or the address handed on (or recorded);
// false, with the last error set, for an unknown program, a refused address
// or a start that failed.
bool ShellExecuteEx(ShellExecuteInfo* info);

struct ShellExecution {
  U16 file;
  int show;
  bool done;  // started, handed to xdg-open, or recorded without a window
};
std::vector<ShellExecution> ShellExecutions();

// Whether an address may reach the shell: http:// or https:// (any case),
// with something after the scheme and no control characters.
bool IsWebAddress(U16View address);

// The stand-in program for a device program path, a program beside this one
// ("wmplayer" for "\windows\wmplayer.exe"); empty when there is none.
std::string StandInProgram(U16View devicePath);

}  // namespace plat

// orvan-screen --bars: the bars on a white page, with the device's skin,
// texts and registry, moving on the frame tick.
#pragma once

#include <string>
#include <vector>

struct BarsOptions {
  bool bars = false;
  int menu = 0;          // 0: no menu; 5 (list screens) or 3 (folder browser)
  int battery = -1;      // percent; -1: as the system reports it
  bool batteryOnAc = false;
};

// Takes --bars, --menu N and --battery PCT[:ac] off the command line.
// False with a message when one of them is malformed.
bool TakeBarsOptions(std::vector<char*>& args, BarsOptions* options);

int BarsMain(const BarsOptions& options);

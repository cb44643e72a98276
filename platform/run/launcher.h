// The program launcher: reads the command line into the run configuration,
// prepares the device (mounts, first registry values), loads a script, runs the program and turns its end
// into an exit code.
//
//   orvan [--device DIR] [--card DIR] [--screen WxH] [--dpi N]
//         [--os 5.0|5.1|5.2] [--headless] [--virtual-time] [--zoom N]
//         [--script FILE] [--help] [--version]
#pragma once

#include <functional>
#include <string>

namespace plat {

struct ProgramInfo {
  std::string name;     // "orvan"
  std::string version;  // "0.72"
  std::string summary;  // one line for --help
};

// programMain runs on the calling thread, which becomes the UI thread, and
// returns the program's own result (0 ok). Exit codes: 0, 1 for a failed
// start, 2 for a bad command line or a failed script.
int RunLauncher(int argc, char** argv, const ProgramInfo& info, const std::function<int()>& programMain);

}  // namespace plat

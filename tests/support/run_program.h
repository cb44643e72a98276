// Runs a shell command line and collects its standard output and exit code
// (tests of the debug programs).
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test {

struct ProgramRun {
  int code = -1;  // the exit code; -1 when the program did not exit normally
  std::string out;
};

inline ProgramRun RunProgram(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace test

// The player run as a program on a test device: headless, on the virtual
// clock, with the scripted engine and a --script; and its log read back.
#pragma once

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "orvan/core/state/settings.h"
#include "platform/registry/registry.h"
#include "support/temp_device.h"

namespace test {

// The log as ASCII (other units as '?'), without its byte-order mark.
inline std::string ReadOrvanLog(const TempDevice& device) {
  std::string bytes = device.Read("device/Program Files/Orvan/orvan.log");
  std::string text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) text += bytes[i + 1] ? '?' : bytes[i];
  return text;
}

// The texts of the log's lines, without their time and memory fields.
inline std::vector<std::string> LogLines(const std::string& log) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
    std::string line = log.substr(start, end - start);
    size_t tab = line.rfind(" \t");
    lines.push_back(tab == std::string::npos ? line : line.substr(tab + 2));
  }
  return lines;
}

// The log's lines that are among the texts or start with one ending in '*'.
inline std::vector<std::string> LogLinesAmong(const TempDevice& device, const std::set<std::string>& texts) {
  std::vector<std::string> kept;
  for (const std::string& line : LogLines(ReadOrvanLog(device))) {
    for (const std::string& t : texts) {
      if (line == t || (t.back() == '*' && line.starts_with(t.substr(0, t.size() - 1)))) {
        kept.push_back(line);
        break;
      }
    }
  }
  return kept;
}

// A one-byte setting under the player's key, as the registry tool sets it.
inline void SetPlayerByte(const char16_t* name, uint8_t value) {
  plat::RegKey key;
  ASSERT_EQ(plat::RegCreateKey(plat::HKCU, kPlayerKey, &key), plat::kRegOk);
  ASSERT_EQ(plat::RegSetBinary(key, name, &value, 1), plat::kRegOk);
  plat::RegCloseKey(key);
}

inline void EnableDebugLog() { SetPlayerByte(u"DebugOn", 1); }

// The program's exit code, headless on the virtual clock with the scripted
// engine; -1 when it did not exit.
inline int RunOrvan(const TempDevice& device, const std::string& script, const std::string& options = "") {
  std::string command = std::string(ORVAN_BINARY_DIR) + "/orvan --headless --virtual-time --media scripted " +
                        options + " --device '" + device.deviceHost() + "' --card '" + device.cardHost() +
                        "' --script '" + script + "' >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test

// The player started headless on the virtual clock, with and without a
// skin folder: the skin step's log lines, and a clean run to the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "orvan/core/state/settings.h"
#include "platform/registry/registry.h"
#include "support/run_program.h"
#include "support/temp_device.h"

namespace {

// The log is UTF-16LE. The loop starts at 2 to pass over the byte-order mark, keeps the low byte
// of a unit whose high byte is zero and puts "?" for others.
std::string ReadLog(const test::TempDevice& device) {
  const std::string bytes = device.Read("device/Program Files/Orvan/orvan.log");
  std::string text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) text += bytes[i + 1] ? '?' : bytes[i];
  return text;
}

// Called after the TempDevice is made and before the program starts. The strength of 60 is what
// the test later looks for as "3(60)", three bars.
void SetRegistry() {
  plat::RegKey key;
  ASSERT_EQ(plat::RegCreateKey(plat::HKCU, kPlayerKey, &key), plat::kRegOk);
  const uint8_t on = 1;
  plat::RegSetBinary(key, u"DebugOn", &on, 1);
  plat::RegCloseKey(key);
  ASSERT_EQ(plat::RegCreateKey(plat::HKLM, u"System\\State\\Phone", &key), plat::kRegOk);
  plat::RegSetDword(key, u"Signal Strength Raw", 60);
  plat::RegCloseKey(key);
}

int RunOrvan(const test::TempDevice& device) {
  const std::string script = device.root() + "/script.txt";
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the program reads it.
  std::ofstream(script) << "wait 200\nshot " << device.root() << "/shot.png\nquit\n";
  // Single quotes keep paths with spaces whole in the shell. Only the exit code is returned.
  return test::RunProgram(std::string(ORVAN_BINARY_DIR) + "/orvan --headless --virtual-time --media scripted --device '" +
                          device.deviceHost() + "' --card '" + device.cardHost() + "' --script '" + script +
                          "' 2>&1")
      .code;
}

}  // namespace

TEST(SkinRun, LogsTheSkinStepWithAndWithoutGfx) {
  for (bool withSkin : {false, true}) {
    test::TempDevice device;
    SetRegistry();
    // Made in both rounds: the log is read from this folder, and the copy below needs it as the
    // parent of gfx.
    std::filesystem::create_directories(device.deviceHost() + "/Program Files/Orvan");
    if (withSkin)
      std::filesystem::copy(std::string(ORVAN_BINARY_DIR) + "/skin/0", device.deviceHost() + "/Program Files/Orvan/gfx",
                            std::filesystem::copy_options::recursive);
    ASSERT_EQ(RunOrvan(device), 0) << withSkin;
    const std::string log = ReadLog(device);
    // Each text runs from a tab to the line end, so a longer message that merely contains the
    // words does not match.
    for (const char* line : {"\tOrvan Linux Device\r\n", "\tStart loading gfx\r\n", "\tPhone Signal: 3(60)\r\n",
                             "\tquit\r\n"})
      EXPECT_NE(log.find(line), std::string::npos) << line << withSkin << "\n" << log;
  }
}

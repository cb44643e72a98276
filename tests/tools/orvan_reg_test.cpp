/*
 * Runs the built orvan-reg program through the shell and checks its exit codes and printed text
 * against a temporary device folder. Each test has its own fixture and so its own device; commands
 * within a test build on what earlier ones stored, so their order matters. Exit code 0 means the
 * command was carried out, 1 that the key, value or store could not be used, and 2 that the
 * command line itself was wrong.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/run_program.h"
#include "support/temp_device.h"

namespace fs = std::filesystem;

namespace {

using ToolRun = test::ProgramRun;

// Runs orvan-reg on the device folder with the given arguments (each already
// quoted for the shell); stderr is dropped.
ToolRun OrvanReg(const std::string& device, const std::string& args) {
  return test::RunProgram(std::string(ORVAN_BINARY_DIR) + "/orvan-reg --device '" + device + "' " + args +
                          " 2>/dev/null");
}

class OrvanRegTool : public ::testing::Test {
 protected:
  // Must stay above dir_, which is initialised from it: members are set up in declaration order.
  test::TempDevice device_;
  const std::string dir_ = device_.deviceHost();
};

}  // namespace

TEST_F(OrvanRegTool, SetGetDumpAndDeleteRoundTrip) {
  const std::string key = "'HKCU\\Software\\Halvex\\Orvan'";
  EXPECT_EQ(OrvanReg(dir_, "set " + key + " MusicVolume dword:80").code, 0);
  EXPECT_EQ(OrvanReg(dir_, "set " + key + " OffLCD hex:19").code, 0);
  EXPECT_EQ(OrvanReg(dir_, "set " + key + " LastFolder 'sz:\\Storage Card'").code, 0);
  // Hex input comes back as decimal: 0xC018 is 12 * 4096 + 24, so the dump below prints 49176.
  EXPECT_EQ(OrvanReg(dir_, "set " + key + " Offset dword:0xC018").code, 0);
  EXPECT_EQ(OrvanReg(dir_, "set 'HKEY_CURRENT_USER\\Software\\Halvex\\Orvan\\Sub' @ 'hex:01,02,ff'").code, 0);

  ToolRun dump = OrvanReg(dir_, "dump 'hkcu\\software\\halvex'");
  EXPECT_EQ(dump.code, 0);
  // Values appear in the order they were set, and names in the case they were set with, although
  // the path asked for is in lower case.
  EXPECT_EQ(dump.out,
            "[HKCU\\Software\\Halvex]\n"
            "[HKCU\\Software\\Halvex\\Orvan]\n"
            "MusicVolume = dword:80\n"
            "OffLCD = hex:19\n"
            "LastFolder = sz:\\Storage Card\n"
            "Offset = dword:49176\n"
            "[HKCU\\Software\\Halvex\\Orvan\\Sub]\n"
            "@ = hex:0102ff\n");
  ToolRun get = OrvanReg(dir_, "get " + key + " lastfolder");
  EXPECT_EQ(get.code, 0);
  EXPECT_EQ(get.out, "sz:\\Storage Card\n");

  EXPECT_EQ(OrvanReg(dir_, "delete " + key + " OffLCD").code, 0);
  EXPECT_EQ(OrvanReg(dir_, "get " + key + " OffLCD").code, 1);
  EXPECT_EQ(OrvanReg(dir_, "delete " + key + " OffLCD").code, 1);
  // Deleting a key takes its subkeys along: the last dump shows neither Orvan nor Sub, while the
  // emptied parent Halvex stays.
  EXPECT_EQ(OrvanReg(dir_, "delete " + key).code, 0);
  EXPECT_EQ(OrvanReg(dir_, "dump " + key).code, 1);
  EXPECT_EQ(OrvanReg(dir_, "dump 'HKCU\\Software'").out, "[HKCU\\Software]\n[HKCU\\Software\\Halvex]\n");
}

TEST_F(OrvanRegTool, BadUsageExitsTwo) {
  // 4294967296 is 2^32, one more than a dword holds, and hex:1 is only half a byte.
  const char* cases[] = {
      "",
      "frobnicate",
      "get 'HKCU\\X'",
      "get 'HKXX\\X' V",
      "set 'HKCU\\X' V dword:",
      "set 'HKCU\\X' V dword:4294967296",
      "set 'HKCU\\X' V hex:1",
      "set 'HKCU\\X' V hex:zz",
      "set 'HKCU\\X' V text",
      "set 'HKCU\\\\X' V dword:1",
      "delete HKCU",
      "dump HKCU HKLM",
  };
  for (const char* args : cases) EXPECT_EQ(OrvanReg(dir_, args).code, 2) << args;
  // Built by hand, since OrvanReg puts --device into each command.
  std::string command = std::string(ORVAN_BINARY_DIR) + "/orvan-reg dump 2>/dev/null";
  int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);  // no --device
}

TEST_F(OrvanRegTool, ARefusedStoreIsReportedNotDumped) {
  fs::create_directories(dir_ + "/Windows");
  FILE* f = std::fopen((dir_ + "/Windows/registry.dat").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("OrvanReg\1\0\0\0garbage", f);
  std::fclose(f);
  // Code 1 rather than 2: the command is well formed, it is the store that fails.
  EXPECT_EQ(OrvanReg(dir_, "dump").code, 1);
  // A write starts a fresh store and keeps the old file aside.
  EXPECT_EQ(OrvanReg(dir_, "set 'HKLM\\A' V dword:1").code, 0);
  EXPECT_EQ(OrvanReg(dir_, "get 'HKLM\\A' V").out, "dword:1\n");
  EXPECT_TRUE(fs::exists(dir_ + "/Windows/registry.bad"));
}

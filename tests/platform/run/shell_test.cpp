// The shell's execute call: which addresses reach it, what a run without a
// window records, and device programs without a stand-in.
#include <gtest/gtest.h>

#include "platform/run/config.h"
#include "platform/run/shell.h"
#include "platform/system/system.h"
#include "support/temp_device.h"

using namespace plat;

// The scheme is matched without regard to case and something must follow it. Other schemes, a
// leading option and an address containing a line break are refused.
TEST(Shell, OnlyWebAddressesReachTheShell) {
  const struct {
    const char16_t* address;
    bool web;
  } cases[] = {{u"https://example.org/give", true}, {u"HTTP://example.org", true},
               {u"https://", false},                {u"ftp://example.org", false},
               {u"file:///etc/passwd", false},      {u"javascript:alert(1)", false},
               {u"-e http://x", false},             {u"https://a.org/\nrm", false},
               {u"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.address), c.web) << ToUtf8(c.address);
}

TEST(Shell, AWindowlessRunRecordsAddressesAndRefusesUnknownPrograms) {
  test::TempDevice device;
  GetConfig().headless = true;
  // The record is shared by the whole process, so the test counts from here.
  size_t before = ShellExecutions().size();
  ShellExecuteInfo address;
  address.file = u"https://example.org/give";
  EXPECT_TRUE(ShellExecuteEx(&address));
  // Recording an address starts no process.
  EXPECT_EQ(address.process, 0);

  ShellExecuteInfo refused;
  refused.file = u"ftp://example.org";
  EXPECT_FALSE(ShellExecuteEx(&refused));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  ShellExecuteInfo unknown;
  unknown.file = u"\\windows\\calc.exe";
  EXPECT_FALSE(ShellExecuteEx(&unknown));

  ShellExecuteInfo badSize;
  // The structure's size is checked as well: a wrong one is refused even with a good address.
  badSize.size = 0;
  badSize.file = u"https://example.org";
  EXPECT_FALSE(ShellExecuteEx(&badSize));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  auto done = ShellExecutions();
  // Four calls but three entries: the one with the bad size was turned away before being recorded,
  // while the two refused programs were recorded as not done.
  ASSERT_EQ(done.size(), before + 3);
  EXPECT_EQ(done[before].file, u"https://example.org/give");
  EXPECT_TRUE(done[before].done);
  EXPECT_FALSE(done[before + 1].done);
  EXPECT_FALSE(done[before + 2].done);
  // The setting outlives this test.
  GetConfig().headless = false;
}

/*
 * Writes log lines on a temporary device, then reads the file back as raw bytes and checks its
 * UTF-16 units. Two of the tests work on their own DebugLogHandle, the other on the log shared by
 * the whole program. The device must exist before a log is opened, as the file lands in its folder
 * tree.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "orvan/core/state/debug_log.h"
#include "support/temp_device.h"

namespace {

const char kLogFile[] = "device/Program Files/Orvan/orvan.log";

// Joins byte pairs low byte first, so 0x66 0x00 becomes 'f'; an odd last byte is dropped. The
// uint8_t casts keep bytes above 0x7F from being sign-extended.
std::u16string Units(const std::string& bytes) {
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) text += char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
  return text;
}

}  // namespace

TEST(DebugLog, BytesLinesAndLimits) {
  test::TempDevice device;
  DebugLogHandle log;
  OpenDebugLog(&log, u"orvan.log");
  WriteDebugLine(&log, u"first");
  WriteDebugLine(&log, std::u16string(300, u'x'));
  WriteDebugLine(&log, u"after");
  log.file.Close();
  std::string bytes = device.Read(kLogFile);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  std::string text = plat::ToUtf8(Units(bytes.substr(2)));
  // "hh:mm:ss \t<free memory> \tfirst\r\n"
  ASSERT_GT(text.size(), 12u);
  // In "12:34:56 \tN" the time fills units 0 to 7 and the separator 8 and 9, so the memory field
  // starts at 10.
  EXPECT_TRUE(isdigit(text[0]) && isdigit(text[1]) && text[2] == ':' && text[5] == ':' && text.substr(8, 2) == " \t");
  size_t memoryEnd = text.find(" \t", 10);
  ASSERT_NE(memoryEnd, std::string::npos);
  EXPECT_EQ(text.find_first_not_of("-0123456789", 10), memoryEnd);
  EXPECT_EQ(text.substr(memoryEnd, 9), " \tfirst\r\n");
  // The long line is cut at 259 units and loses its line end: the next
  // line's time follows right after the last 'x'.
  std::u16string units = Units(bytes.substr(2));
  // The second line starts after the first line end. Its 259 units are lineStart + 0 to 258, so
  // unit 259 is already the first digit of the next time.
  size_t lineStart = units.find(u"\r\n") + 2;
  ASSERT_EQ(units[lineStart + 258], u'x');
  EXPECT_TRUE(units[lineStart + 259] >= u'0' && units[lineStart + 259] <= u'9');
  EXPECT_NE(units.find(u"after\r\n", lineStart + 259), std::u16string::npos);
}

TEST(DebugLog, FormatCutsAt255AndOutsideTextIsNeverAFormat) {
  test::TempDevice device;
  InitDebugLog();
  DebugPrint(u"%s", std::u16string(300, u'y'));
  DebugText(u"Device 100% %s %d");
  CloseDebugLog();
  std::u16string units = Units(device.Read(kLogFile).substr(2));
  // 255 units of text after the time and memory fields make a line longer
  // than 259 units: it is cut there, without its line end.
  size_t y = units.find(u'y');
  // If the line with the y's were the first one, rfind would give npos, and adding 1 wraps to 0,
  // still the right start.
  size_t lineStart = units.rfind(u'\n', y) + 1;
  EXPECT_EQ(units.find_first_not_of(u'y', y), lineStart + 259);
  EXPECT_NE(units.find(u"\tDevice 100% %s %d\r\n"), std::u16string::npos);
  // The test never writes "quit" itself: the line comes from closing the log.
  EXPECT_TRUE(units.ends_with(u" \tquit\r\n"));
}

TEST(DebugLog, ANewStartReplacesTheFileButNotOneHeldOpen) {
  test::TempDevice device;
  DebugLogHandle first;
  OpenDebugLog(&first, u"orvan.log");
  WriteDebugLine(&first, u"held");
  DebugLogHandle second;
  OpenDebugLog(&second, u"orvan.log");
  // While the first handle holds the file, the second stays closed, and writing to it must leave
  // the held file's text in place.
  EXPECT_FALSE(second.open);
  WriteDebugLine(&second, u"lost");
  EXPECT_NE(Units(device.Read(kLogFile)).find(u"held"), std::u16string::npos);
  first.file.Close();
  OpenDebugLog(&second, u"orvan.log");
  EXPECT_TRUE(second.open);
  // Exactly the two mark bytes: opening emptied the file, so "held" is gone, and wrote the mark
  // without waiting for a line.
  EXPECT_EQ(device.Read(kLogFile), "\xFF\xFE");
}

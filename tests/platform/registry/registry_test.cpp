/*
 * Exercises the registry calls against a store file kept in each test's own device folder. The
 * fixture reads and overwrites that file directly, so tests can compare its bytes or damage it
 * behind the registry's back. Other tests fork: the child uses the key handle it inherited, then
 * writes alongside the parent, is killed, or ends inside a commit, and the parent checks the
 * result through the same handle. Several tests also depend on process-wide state, such as the
 * commit hook and the configured device folder, which has to be put back before the next test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"
#include "platform/run/config.h"
#include "support/temp_device.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// Each test gets a device folder of its own.
class Registry : public ::testing::Test {
 protected:
  // The commit hook does not belong to the fixture object, so one left set would also run in the
  // commits of later tests.
  void TearDown() override { SetRegCommitHook(nullptr); }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
  // the test therefore carries on, with key 0 unless the call wrote something else. The caller
  // closes the handle.
  RegKey Create(U16View path) {
    RegKey key = 0;
    EXPECT_EQ(RegCreateKey(HKCU, path, &key), kRegOk);
    return key;
  }

  // A store that does not exist reads as an empty string, not as a failure.
  std::string ReadStoreBytes() {
    std::ifstream in(RegStorePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Writes in place, without the registry's own commit. The folder is created first because a test
  // may call this before anything has been stored. The stream is a temporary, so it is flushed and
  // closed by the end of the statement and the next registry call sees all the bytes.
  void WriteStoreBytes(const std::string& bytes) {
    fs::create_directories(dir_ + "/Windows");
    std::ofstream(RegStorePath(), std::ios::binary | std::ios::trunc) << bytes;
  }

  // Must stay declared before dir_: members are initialised in declaration order, and dir_ is read
  // from the device.
  test::TempDevice device_;
  const std::string dir_ = device_.deviceHost();
};

// Runs body in a child process and returns its exit status.
template <typename Body>
int InChild(Body body) {
  // The child gets a copy of the parent's memory, open handles included. It leaves through _exit,
  // so it runs neither the remaining tests nor the exit handlers. Only the low eight bits of the
  // result reach the parent, and failed expectations in the child do not. A child ended by a
  // signal gives -1.
  pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

uint32_t GetDword(RegKey key, U16View name) {
  // A value that no test expects, so a read that fails without writing cannot pass for a stored
  // number.
  uint32_t value = 0xDEADBEEF;
  EXPECT_EQ(RegGetDword(key, name, &value), kRegOk) << ToUtf8(name);
  return value;
}

}  // namespace

TEST_F(Registry, ValuesOfEachTypeReadBackWithTheirTypeAndSize) {
  bool created = false;
  RegKey key = 0;
  ASSERT_EQ(RegCreateKey(HKCU, u"Software\\Halvex\\Orvan", &key, &created), kRegOk);
  EXPECT_TRUE(created);
  ASSERT_EQ(RegSetDword(key, u"MusicVolume", 80), kRegOk);
  const uint8_t one = 25;
  ASSERT_EQ(RegSetBinary(key, u"OffLCD", &one, 1), kRegOk);
  ASSERT_EQ(RegSetString(key, u"LastFolder", u"\\Storage Card"), kRegOk);
  // An empty name is a valid value name; it is read back below like the named ones.
  ASSERT_EQ(RegSetString(key, u"", u"default"), kRegOk);

  uint32_t type = 0, size = 0;
  // Without a buffer the query succeeds and gives only the type and the size in bytes.
  ASSERT_EQ(RegQueryValue(key, u"LastFolder", &type, nullptr, &size), kRegOk);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 28u);  // 13 units and the terminator
  char16_t text[20] = {};
  // The size goes in as the buffer's capacity, here 40 bytes, and comes back as the bytes used,
  // 28.
  size = sizeof text;
  ASSERT_EQ(RegQueryValue(key, u"LastFolder", &type, text, &size), kRegOk);
  EXPECT_EQ(size, 28u);
  EXPECT_EQ(U16(text), u"\\Storage Card");

  uint8_t byte = 0;
  size = 1;
  ASSERT_EQ(RegQueryValue(key, u"OffLCD", &type, &byte, &size), kRegOk);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(byte, 25);
  EXPECT_EQ(GetDword(key, u"MusicVolume"), 80u);
  U16 got;
  ASSERT_EQ(RegGetString(key, u"", &got), kRegOk);
  EXPECT_EQ(got, u"default");

  // Replacing a value changes its type as well.
  ASSERT_EQ(RegSetDword(key, u"OffLCD", 30), kRegOk);
  // The typed read fails on any type but DWORD, so this also proves that the earlier one-byte
  // binary type is gone.
  EXPECT_EQ(GetDword(key, u"OffLCD"), 30u);
  EXPECT_EQ(RegFlushKey(key), kRegOk);
  EXPECT_EQ(RegCloseKey(key), kRegOk);

  // A second creation opens the same key.
  ASSERT_EQ(RegCreateKey(HKCU, u"Software\\Halvex\\Orvan", &key, &created), kRegOk);
  EXPECT_FALSE(created);
  EXPECT_EQ(GetDword(key, u"MusicVolume"), 80u);
  RegCloseKey(key);
}

TEST_F(Registry, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  RegKey key = Create(u"Software\\Halvex\\Orvan");
  ASSERT_EQ(RegSetDword(key, u"MusicVolume", 1), kRegOk);
  // The second spelling must update the first value, not add another. The enumeration below finds
  // one value, under the name first used.
  ASSERT_EQ(RegSetDword(key, u"MUSICVOLUME", 2), kRegOk);
  RegKey other = 0;
  ASSERT_EQ(RegOpenKey(HKCU, u"SOFTWARE\\halvex\\ORVAN", &other), kRegOk);
  EXPECT_EQ(GetDword(other, u"musicvolume"), 2u);
  U16 name;
  ASSERT_EQ(RegEnumValue(other, 0, &name), kRegOk);
  EXPECT_EQ(name, u"MusicVolume");
  EXPECT_EQ(RegEnumValue(other, 1, &name), kRegNoMoreItems);

  // Creating through a differently spelled path must reuse the existing parents, which keep their
  // first spelling; only the last part is new.
  RegKey sub = 0;
  ASSERT_EQ(RegCreateKey(HKCU, u"software\\halvex\\Lumet", &sub), kRegOk);
  RegKey software = 0;
  ASSERT_EQ(RegOpenKey(HKCU, u"software", &software), kRegOk);
  ASSERT_EQ(RegEnumKey(software, 0, &name), kRegOk);
  EXPECT_EQ(name, u"Halvex");
  ASSERT_EQ(RegEnumKey(HKCU, 0, &name), kRegOk);
  EXPECT_EQ(name, u"Software");
  // Non-ASCII letters are not folded.
  EXPECT_EQ(RegOpenKey(HKCU, u"Software\\HALVEX\\\u00c9", &sub), kRegNotFound);
  for (RegKey k : {key, other, sub, software}) RegCloseKey(k);
}

TEST_F(Registry, MissingValuesAndSmallBuffersCannotBeRead) {
  RegKey key = Create(u"Software\\Halvex\\Orvan");
  uint32_t type = 0, size = 4;
  // Filled with 7 so that any byte copied by a failed read shows.
  uint8_t buffer[4] = {7, 7, 7, 7};
  EXPECT_EQ(RegQueryValue(key, u"Nothing", &type, buffer, &size), kRegNotFound);
  RegKey missing = 0;
  EXPECT_EQ(RegOpenKey(HKCU, u"Software\\Nobody", &missing), kRegNotFound);

  // A DWORD read into one byte fails, reports the size and copies nothing.
  ASSERT_EQ(RegSetDword(key, u"OffLCD", 0x01020304), kRegOk);
  size = 1;
  EXPECT_EQ(RegQueryValue(key, u"OffLCD", &type, buffer, &size), kRegMoreData);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(buffer[0], 7);

  // Typed reads check the type; a string read checks its capacity.
  const uint8_t four[4] = {1, 0, 0, 0};
  // Four bytes, exactly the size of a DWORD, so only a check of the stored type can refuse the
  // typed read below.
  ASSERT_EQ(RegSetBinary(key, u"Four", four, 4), kRegOk);
  uint32_t value = 0;
  EXPECT_EQ(RegGetDword(key, u"Four", &value), kRegUnsupportedType);
  ASSERT_EQ(RegSetString(key, u"TimeFormat", u"0123456789"), kRegOk);
  U16 text;
  // The capacity counts units including the terminator: ten digits need 11, so 10 is one too few.
  EXPECT_EQ(RegGetString(key, u"TimeFormat", &text, 10), kRegMoreData);
  EXPECT_EQ(RegGetString(key, u"TimeFormat", &text, 11), kRegOk);
  EXPECT_EQ(RegGetString(key, u"OffLCD", &text), kRegUnsupportedType);
  RegCloseKey(key);
}

TEST_F(Registry, BadArgumentsAreRefused) {
  RegKey key = Create(u"Software\\Halvex\\Orvan");
  // In little-endian UTF-16 this is "ab" and a terminator. The first four bytes alone are the text
  // without its terminator, which is used at the end of this test.
  const uint8_t bytes[6] = {'a', 0, 'b', 0, 0, 0};
  struct Case {
    const char* what;
    uint32_t type;
    uint32_t size;
    // Built with an explicit length where the name holds a zero; a plain literal would be cut at
    // it.
    U16 name;
  } values[] = {
      {"three-byte DWORD", REG_DWORD, 3, u"X"},
      {"odd-sized text", REG_SZ, 5, u"X"},
      {"unknown type", 7, 2, u"X"},
      {"name with a zero", REG_BINARY, 1, U16(u"A\0B", 3)},
      {"name too long", REG_BINARY, 1, U16(kRegMaxValueNameUnits + 1, u'n')},
  };
  for (const Case& c : values) EXPECT_EQ(RegSetValue(key, c.name, c.type, bytes, c.size), kRegInvalidParameter) << c.what;

  RegKey out = 0;
  // A leading, a doubled and a trailing backslash each leave an empty part in the path. The last
  // path has a zero inside a name.
  for (U16View path : {U16View(u"\\Software"), U16View(u"Software\\\\Halvex"), U16View(u"Software\\"),
                       U16View(u"A\0B", 3)})
    EXPECT_EQ(RegCreateKey(HKCU, path, &out), kRegInvalidParameter) << ToUtf8(path);
  EXPECT_EQ(RegCreateKey(12345, u"Software", &out), kRegInvalidHandle);
  RegCloseKey(key);
  // A closed handle is invalid, which is a different error from the one for an open handle whose
  // key was deleted.
  EXPECT_EQ(RegSetDword(key, u"X", 1), kRegInvalidHandle);
  EXPECT_EQ(RegCloseKey(key), kRegInvalidHandle);
  // An empty path names the root itself, which cannot be deleted.
  EXPECT_EQ(RegDeleteKey(HKCU, u""), kRegAccessDenied);

  // A text without its terminator is stored with one.
  key = Create(u"Software\\Halvex\\Orvan");
  ASSERT_EQ(RegSetValue(key, u"Bare", REG_SZ, bytes, 4), kRegOk);
  uint32_t size = 0;
  ASSERT_EQ(RegQueryValue(key, u"Bare", nullptr, nullptr, &size), kRegOk);
  // Four bytes went in; the added terminator makes it three units, so six bytes.
  EXPECT_EQ(size, 6u);
  RegCloseKey(key);
}

TEST_F(Registry, KeysAreEnumeratedAndDeletedWithEverythingBelow) {
  RegKey plugins = Create(u"Software\\Player\\Plugins");
  for (U16View name : {u"zeta", u"Alpha", u"beta"}) {
    RegKey k = 0;
    ASSERT_EQ(RegCreateKey(plugins, name, &k), kRegOk);
    RegCloseKey(k);
  }
  // The key beta exists already, so this adds only Deep, giving the deletion below a subkey to
  // take along.
  RegKey deep = Create(u"Software\\Player\\Plugins\\beta\\Deep");
  std::vector<U16> names;
  U16 name;
  for (uint32_t i = 0; RegEnumKey(plugins, i, &name) == kRegOk; ++i) names.push_back(name);
  // Created as zeta, Alpha, beta but listed in sorted order.
  EXPECT_EQ(names, (std::vector<U16>{u"Alpha", u"beta", u"zeta"}));

  // Deletion matches names without regard to case and does not require the key to be empty.
  EXPECT_EQ(RegDeleteKey(plugins, u"Beta"), kRegOk);
  EXPECT_EQ(RegDeleteKey(plugins, u"Beta"), kRegNotFound);
  RegKey gone = 0;
  EXPECT_EQ(RegOpenKey(HKCU, u"Software\\Player\\Plugins\\beta\\Deep", &gone), kRegNotFound);
  // A handle to a deleted key stays a handle, but its key is gone.
  EXPECT_EQ(RegSetDword(deep, u"X", 1), kRegKeyDeleted);
  EXPECT_EQ(RegFlushKey(deep), kRegKeyDeleted);
  ASSERT_EQ(RegDeleteKey(HKCU, u"Software\\Player"), kRegOk);
  EXPECT_EQ(RegEnumKey(plugins, 0, &name), kRegKeyDeleted);
  // Handles still have to be closed after their keys are gone.
  RegCloseKey(deep);
  RegCloseKey(plugins);
}

TEST_F(Registry, ACrashBeforeTheRenameLeavesTheOldStore) {
  RegKey key = Create(u"Software\\Halvex\\Orvan");
  ASSERT_EQ(RegSetDword(key, u"MusicVolume", 80), kRegOk);
  std::string before = ReadStoreBytes();

  int status = InChild([&] {
    // The hook runs inside the child's commit, before the new store takes the old one's place.
    // Ending the process there stands for a crash at that moment. Had the hook not run, the body
    // would return 0 and the status check would fail.
    SetRegCommitHook([] { _exit(42); });
    RegSetDword(key, u"MusicVolume", 10);
    return 0;
  });
  ASSERT_EQ(status, 42);  // ended inside the commit
  EXPECT_EQ(ReadStoreBytes(), before);
  // The handle opened before the fork still works, and nothing the dead child held keeps the
  // parent from reading or, below, from writing.
  EXPECT_EQ(GetDword(key, u"MusicVolume"), 80u);

  // The next write goes through over the abandoned temporary file.
  ASSERT_EQ(RegSetDword(key, u"MusicVolume", 60), kRegOk);
  EXPECT_EQ(GetDword(key, u"MusicVolume"), 60u);
  EXPECT_FALSE(fs::exists(dir_ + "/Windows/registry.tmp"));
  RegCloseKey(key);
}

TEST_F(Registry, AKilledWriterLeavesAReadableStore) {
  RegKey key = Create(u"Software\\Halvex\\Orvan");
  // Stored before the first fork, so a child killed before its first write still leaves a value to
  // find.
  ASSERT_EQ(RegSetString(key, u"LastMusic", u"\\Storage Card\\first"), kRegOk);
  for (int round = 0; round < 5; ++round) {
    pid_t pid = fork();
    if (pid == 0) {
      // Never returns; only the parent's SIGKILL ends this child, so it cannot run on into the
      // parent's code.
      for (uint32_t i = 0;; ++i) RegSetString(key, u"LastMusic", FromAscii("\\Storage Card\\" + std::to_string(i)));
    }
    // Waits 5, 8, 11, 14 and 17 ms, so that the kills land at different points of a write.
    usleep(5000 + 3000 * round);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(RegStoreProblem(), "") << "round " << round;
    U16 text;
    EXPECT_EQ(RegGetString(key, u"LastMusic", &text), kRegOk);
    // Holds for the first text and for every numbered one. Which write was the last to survive
    // depends on timing, so only the common start is checked.
    EXPECT_TRUE(text.starts_with(u"\\Storage Card\\")) << ToUtf8(text);
  }
  RegCloseKey(key);
}

// Three processes write 40 values each under their own letter, so no name is written twice. If one
// process wrote back a store it had read before another's commit, some of the 120 values would be
// missing at the end.
TEST_F(Registry, TwoProcessesWritingLoseNoUpdate) {
  RegKey key = Create(u"Software\\Halvex\\Orvan");
  constexpr int kWrites = 40;
  auto writer = [&](char16_t letter) {
    // Captures by copy, because letter is a parameter of the outer lambda and is gone by the time
    // this one runs.
    return [=] {
      for (int i = 0; i < kWrites; ++i) {
        U16 name = U16(1, letter) + FromAscii(std::to_string(i));
        if (RegSetDword(key, name, uint32_t(i)) != kRegOk) return 1;
      }
      return 0;
    };
  };
  pid_t a = fork();
  if (a == 0) _exit(writer(u'A')());
  pid_t b = fork();
  if (b == 0) _exit(writer(u'B')());
  // This process writes too, at the same time.
  for (int i = 0; i < kWrites; ++i) ASSERT_EQ(RegSetDword(key, u"C" + FromAscii(std::to_string(i)), i), kRegOk);
  int sa = 0, sb = 0;
  waitpid(a, &sa, 0);
  waitpid(b, &sb, 0);
  // Both children must have ended, with every write accepted, before the values are read back.
  ASSERT_TRUE(WIFEXITED(sa) && WEXITSTATUS(sa) == 0);
  ASSERT_TRUE(WIFEXITED(sb) && WEXITSTATUS(sb) == 0);
  for (char16_t letter : {u'A', u'B', u'C'})
    for (int i = 0; i < kWrites; ++i)
      EXPECT_EQ(GetDword(key, U16(1, letter) + FromAscii(std::to_string(i))), uint32_t(i));
  RegCloseKey(key);
}

TEST_F(Registry, ThreadsOfOneProcessShareTheStore) {
  RegKey key = Create(u"Software\\Halvex\\Orvan");
  constexpr int kWrites = 30;
  std::vector<std::thread> threads;
  for (char16_t letter : {u'A', u'B', u'C'}) {
    threads.emplace_back([=] {
      RegKey own = 0;  // each thread opens its own handle, as the writers do
      // A failed ASSERT here leaves only this thread's lambda, not the test.
      ASSERT_EQ(RegCreateKey(HKCU, u"Software\\Halvex\\Orvan", &own), kRegOk);
      for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(RegSetDword(own, U16(1, letter) + FromAscii(std::to_string(i)), uint32_t(i)), kRegOk);
        uint32_t size = 0;
        // Mixes reads through the shared handle with the writes. The result is ignored because A0
        // may not have been written yet.
        RegQueryValue(key, u"A0", nullptr, nullptr, &size);
      }
      RegCloseKey(own);
    });
  }
  // All threads must be done before the values are counted and before the key they share is
  // closed.
  for (std::thread& t : threads) t.join();
  U16 name;
  uint32_t count = 0;
  while (RegEnumValue(key, count, &name) == kRegOk) ++count;
  EXPECT_EQ(count, 3u * kWrites);
  RegCloseKey(key);
}

TEST_F(Registry, AHostileStoreIsRefusedThenSetAside) {
  RegKey key = Create(u"Software\\Halvex\\Orvan");
  ASSERT_EQ(RegSetDword(key, u"MusicVolume", 80), kRegOk);
  std::string good = ReadStoreBytes();
  // Half of a valid store: its beginning is right, but the rest is missing.
  std::string torn = good.substr(0, good.size() / 2);
  WriteStoreBytes(torn);

  EXPECT_NE(RegStoreProblem(), "");
  uint32_t value = 0;
  // A handle from before the damage finds no key in a refused store, so it reports the key as
  // deleted, not a stale value.
  EXPECT_EQ(RegGetDword(key, u"MusicVolume", &value), kRegKeyDeleted);
  RegKey again = 0;
  bool created = false;
  // Creating a key is what moves the refused file aside and starts an empty store; the reads above
  // left it in place.
  ASSERT_EQ(RegCreateKey(HKCU, u"Software\\Halvex\\Orvan", &again, &created), kRegOk);
  EXPECT_TRUE(created);  // the store starts again, as on a first start
  EXPECT_EQ(RegStoreProblem(), "");
  std::ifstream aside(dir_ + "/Windows/registry.bad", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()), torn);

  // Not a file at all.
  fs::remove(RegStorePath());
  // A directory at the store's path must be reported as a problem too.
  fs::create_directory(RegStorePath());
  EXPECT_NE(RegStoreProblem(), "");
  RegCloseKey(again);
  RegCloseKey(key);
}

TEST_F(Registry, EveryRefusedStoreIsKept) {
  RegKey key = Create(u"Software\\Halvex\\Orvan");
  // Each call leads to one more copy set aside: the bytes are refused, then creating a key
  // replaces them with a working store.
  auto damageThenWrite = [&](const std::string& bytes) {
    WriteStoreBytes(bytes);
    ASSERT_NE(RegStoreProblem(), "");
    RegKey again = 0;
    ASSERT_EQ(RegCreateKey(HKCU, u"Software\\Halvex\\Orvan", &again), kRegOk);
    RegCloseKey(again);
    ASSERT_EQ(RegStoreProblem(), "");
  };
  auto aside = [&](const std::string& name) {
    std::ifstream in(dir_ + "/Windows/" + name, std::ios::binary);
    // Tells a missing copy from an empty one.
    return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : "<none>";
  };
  // Two damages in turn: the second never replaces the first.
  damageThenWrite("first damage");
  damageThenWrite("second damage");
  EXPECT_EQ(aside("registry.bad"), "first damage");
  EXPECT_EQ(aside("registry.bad.1"), "second damage");
  // Past the last number the oldest numbered copy goes; the first stays.
  for (int n = 3; n <= kRegMaxNumberedBadCopies + 2; ++n) damageThenWrite("damage " + std::to_string(n));
  EXPECT_EQ(aside("registry.bad"), "first damage");
  // With N as the limit, "damage 3" went to .2 and so on, until "damage N+1" filled .N. "damage
  // N+2" then pushed out "second damage" and every numbered copy moved down by one, which puts
  // "damage 3" at .1 and the newest at .N.
  EXPECT_EQ(aside("registry.bad.1"), "damage 3");
  EXPECT_EQ(aside("registry.bad." + std::to_string(kRegMaxNumberedBadCopies)),
            "damage " + std::to_string(kRegMaxNumberedBadCopies + 2));
  EXPECT_EQ(aside("registry.bad." + std::to_string(kRegMaxNumberedBadCopies + 1)), "<none>");
  RegCloseKey(key);
}

TEST_F(Registry, AFifoInTheStoresPlaceIsRefusedWithoutWaiting) {
  // Nothing has been stored yet, so the folder for the FIFO may not exist.
  fs::create_directories(dir_ + "/Windows");
  ASSERT_EQ(mkfifo(RegStorePath().c_str(), 0644), 0);
  // No writer ever opens the FIFO: a blocking open would never return.
  EXPECT_EQ(RegStoreProblem(), "not a regular file");
  RegKey key = Create(u"Software\\Halvex\\Orvan");
  EXPECT_EQ(RegSetDword(key, u"MusicVolume", 7), kRegOk);
  EXPECT_EQ(GetDword(key, u"MusicVolume"), 7u);
  // The FIFO was moved aside like any refused store, not deleted, and a regular store took its
  // place.
  EXPECT_TRUE(fs::is_fifo(dir_ + "/Windows/registry.bad"));
  RegCloseKey(key);
}

TEST_F(Registry, AFailedWriteIsSaidOnceAndRemembered) {
  // A child process, so the failure stays with it.
  int status = InChild([&] {
    // Static, so that the sink can count without capturing anything. Each return value from 10 to
    // 14 tells the parent which step failed.
    static int sunk = 0;
    SetRegWriteFailureSink([](U16View) { ++sunk; });
    RegKey key = Create(u"Software\\Halvex\\Orvan");
    if (RegWriteFailed()) return 10;
    // A lock file that cannot be opened stops every write, even for root.
    fs::remove(dir_ + "/Windows/registry.lock");
    // Opening a directory for writing fails whatever the user's rights, which file permissions
    // would not ensure.
    fs::create_directory(dir_ + "/Windows/registry.lock");
    if (RegSetDword(key, u"MusicVolume", 5) != kRegIoFailed) return 11;
    if (RegSetDword(key, u"MusicVolume", 6) != kRegIoFailed) return 12;
    // Two writes failed, but the sink was called only once.
    if (!RegWriteFailed() || sunk != 1) return 13;
    // Reads still see the store as it was.
    uint32_t value = 0;
    // Not found, and not deleted: the key created earlier is still there, while neither refused
    // value was stored.
    if (RegGetDword(key, u"MusicVolume", &value) != kRegNotFound) return 14;
    return 0;
  });
  EXPECT_EQ(status, 0);
}

TEST_F(Registry, ANotificationReportsEachChangeOfItsKeyOnce) {
  RegKey sensor = Create(u"Software\\HTC\\HTCSensor\\GSensor");
  RegKey other = Create(u"Software\\Other");
  RegNotify notify = 0;
  ASSERT_EQ(RegNotifyChange(sensor, &notify), kRegOk);
  EXPECT_FALSE(RegNotifyCheck(notify));
  ASSERT_EQ(RegSetDword(other, u"X", 1), kRegOk);
  EXPECT_FALSE(RegNotifyCheck(notify));

  ASSERT_EQ(RegSetDword(sensor, u"EventChanged", 1), kRegOk);
  EXPECT_TRUE(RegNotifyCheck(notify));
  // A check that reports a change also uses it up, so the next one is false until something else
  // changes.
  EXPECT_FALSE(RegNotifyCheck(notify));
  ASSERT_EQ(RegSetDword(sensor, u"EventChanged", 1), kRegOk);  // the same value: no change
  EXPECT_FALSE(RegNotifyCheck(notify));

  // A write from another process.
  ASSERT_EQ(InChild([&] { return RegSetDword(sensor, u"EventChanged", 2); }), 0);
  EXPECT_TRUE(RegNotifyCheck(notify));
  EXPECT_EQ(GetDword(sensor, u"EventChanged"), 2u);

  RegKey below = Create(u"Software\\HTC\\HTCSensor\\GSensor\\Below");
  // A new subkey counts as a change of the watched key, and so does the deletion of an ancestor
  // below.
  EXPECT_TRUE(RegNotifyCheck(notify));
  ASSERT_EQ(RegDeleteKey(HKCU, u"Software\\HTC"), kRegOk);
  EXPECT_TRUE(RegNotifyCheck(notify));
  EXPECT_EQ(RegNotifyClose(notify), kRegOk);
  // A closed notification reports nothing.
  EXPECT_FALSE(RegNotifyCheck(notify));
  for (RegKey k : {sensor, other, below}) RegCloseKey(k);
}

TEST_F(Registry, SeedingFillsOnlyWhatIsMissing) {
  RegKey profile = 0;
  ASSERT_EQ(RegCreateKey(HKLM, u"System\\StorageManager\\Profiles\\SDMemory", &profile), kRegOk);
  // Differs from the seeded "Storage Card", so an overwrite by either seeding would show.
  ASSERT_EQ(RegSetString(profile, u"Folder", u"SD Card"), kRegOk);
  ASSERT_EQ(SeedDeviceRegistry(), kRegOk);
  ASSERT_EQ(SeedDeviceRegistry(), kRegOk);
  U16 text;
  ASSERT_EQ(RegGetString(profile, u"Folder", &text), kRegOk);
  EXPECT_EQ(text, u"SD Card");
  RegKey clsid = 0;
  ASSERT_EQ(RegOpenKey(HKCR, u"WMPlayer.OCX\\CLSID", &clsid), kRegOk);
  ASSERT_EQ(RegGetString(clsid, u"", &text), kRegOk);
  EXPECT_EQ(text, u"{6BF52A52-394A-11d3-B153-00C04F79FAA6}");

  // On a fresh device the card profile is seeded too.
  ASSERT_EQ(RegDeleteKey(HKLM, u"System"), kRegOk);
  ASSERT_EQ(SeedDeviceRegistry(), kRegOk);
  ASSERT_EQ(RegOpenKey(HKLM, u"System\\StorageManager\\Profiles\\SDMemory", &profile), kRegOk);
  ASSERT_EQ(RegGetString(profile, u"Folder", &text), kRegOk);
  EXPECT_EQ(text, u"Storage Card");
  RegCloseKey(profile);
  RegCloseKey(clsid);
}

TEST_F(Registry, EachDeviceFolderHasItsOwnStore) {
  RegKey key = Create(u"Software\\Halvex\\Orvan");
  ASSERT_EQ(RegSetDword(key, u"MusicVolume", 5), kRegOk);
  uint32_t value = 0;
  {
    // Creating a second device makes its folder the current one. The handle then looks for its key
    // in that folder's empty store and finds it gone.
    test::TempDevice second;
    EXPECT_EQ(RegGetDword(key, u"MusicVolume", &value), kRegKeyDeleted);
  }
  GetConfig().deviceDir = dir_;
  // The handle is not tied to one folder: with the first folder current again, it finds its key
  // and value.
  EXPECT_EQ(GetDword(key, u"MusicVolume"), 5u);

  GetConfig().deviceDir.clear();
  // With no device folder set there is nowhere to store anything, so the write fails.
  EXPECT_EQ(RegSetDword(key, u"MusicVolume", 6), kRegIoFailed);
  // Put back before the fixture cleans up.
  GetConfig().deviceDir = dir_;
  RegCloseKey(key);
}

// orvan-reg: looks at and changes the registry of a device folder.
//
//   orvan-reg --device DIR dump [KEY]
//   orvan-reg --device DIR get KEY VALUE
//   orvan-reg --device DIR set KEY VALUE dword:N|hex:BB..|sz:TEXT
//   orvan-reg --device DIR delete KEY [VALUE]
//
// KEY is a full path such as 'HKCU\Software\Halvex\Orvan' (HKEY_CURRENT_USER
// and the other long root names work too); VALUE "@" is the key's default
// value. Values print as dword:N (decimal), hex:BB.. (two digits a byte) and
// sz:TEXT (UTF-8, control characters as \xHH). Exit 0 on success, 1 when a
// key or value is missing or the store cannot be used, 2 on bad usage.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/run/config.h"

using namespace plat;

namespace {

constexpr int kMissing = 1;
constexpr int kUsage = 2;

const char kUsageText[] =
    "usage: orvan-reg --device DIR dump [KEY]\n"
    "       orvan-reg --device DIR get KEY VALUE\n"
    "       orvan-reg --device DIR set KEY VALUE dword:N|hex:BB..|sz:TEXT\n"
    "       orvan-reg --device DIR delete KEY [VALUE]\n"
    "KEY like 'HKCU\\Software\\Halvex\\Orvan'; VALUE @ is the default value.\n";

// Prints the reason and then the whole command summary, and hands back the exit code so that
// callers can write return Usage(...). An empty reason, as when no command is given, leaves just
// the summary.
int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "orvan-reg: %s\n", why.c_str());
  std::fputs(kUsageText, stderr);
  return kUsage;
}

// For failures of a correctly written command: one line with the reason, no summary, and the
// caller's code passed through.
int Fail(int code, const std::string& why) {
  std::fprintf(stderr, "orvan-reg: %s\n", why.c_str());
  return code;
}

// The registry functions take an empty name as the key's default value, so "@" becomes an empty
// string here and ShowName turns it back. A value that is itself named "@" therefore cannot be
// addressed.
U16 ValueName(const char* arg) { return std::strcmp(arg, "@") == 0 ? U16() : FromUtf8(arg); }

std::string ShowName(const U16& name) { return name.empty() ? "@" : ToUtf8(name); }

// Writes the same three forms that ParseValue reads. Any type other than REG_DWORD and REG_SZ
// falls through to hex, as does a REG_DWORD whose data is not four bytes long, so hex output does
// not tell the stored type.
std::string ShowValue(uint32_t type, const std::vector<uint8_t>& data) {
  char digits[16];
  if (type == REG_DWORD && data.size() == 4) {
    // The bytes are stored low byte first: 10 01 00 00 gives 0x0110 and prints as dword:272. The
    // result is unsigned, so a value set with dword:-1 prints as 4294967295.
    uint32_t v = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    return "dword:" + std::to_string(v);
  }
  if (type == REG_SZ) {
    U16 text;
    // Joins byte pairs into UTF-16 units, low byte first. The i + 1 test leaves out a last odd
    // byte instead of reading past the end.
    for (size_t i = 0; i + 1 < data.size(); i += 2) text += char16_t(data[i] | data[i + 1] << 8);
    // Takes off one terminator at most; text stored without one stays whole.
    if (!text.empty() && text.back() == 0) text.pop_back();
    std::string out = "sz:";
    for (char c : ToUtf8(text)) {
      // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character would be
      // negative and pass as control characters. With it they are copied unchanged, while a tab
      // becomes \x09.
      if (uint8_t(c) < 0x20 || c == 0x7F) {
        std::snprintf(digits, sizeof digits, "\\x%02X", unsigned(uint8_t(c)));
        out += digits;
      } else {
        out += c;
      }
    }
    return out;
  }
  std::string out = "hex:";
  for (uint8_t b : data) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    out += digits;
  }
  return out;
}

// The prefix picks the type. On false nothing is printed, *type is untouched and *data may hold
// bytes parsed so far, so the caller must use both only after true.
bool ParseValue(const std::string& text, uint32_t* type, std::vector<uint8_t>* data) {
  data->clear();
  if (text.starts_with("dword:")) {
    std::string number = text.substr(6);
    if (number.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // Base 0 lets the number be decimal, 0x hex or octal with a leading 0: dword:0x10 is 16 and
    // dword:010 is 8.
    long long v = std::strtoll(number.c_str(), &end, 0);
    // *end catches trailing text and errno a number too large for long long. The range joins
    // signed and unsigned 32-bit values, so -1 and 4294967295 both store FF FF FF FF.
    if (*end || errno || v < -2147483648LL || v > 4294967295LL) return false;
    uint32_t u = uint32_t(v);
    *type = REG_DWORD;
    *data = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    return true;
  }
  if (text.starts_with("hex:")) {
    std::string digits;
    for (char c : text.substr(4))
      if (c != ',' && c != ' ') digits += c;
    // Separators are already gone, so "01,ff" and "01ff" are the same two bytes. An odd count
    // cannot be split into bytes; no digits at all is accepted and gives an empty value.
    if (digits.size() % 2) return false;
    for (size_t i = 0; i < digits.size(); i += 2) {
      // Both digits are checked first because std::stoi would throw on a non-digit. The cast keeps
      // isxdigit from getting a negative char.
      if (!std::isxdigit(uint8_t(digits[i])) || !std::isxdigit(uint8_t(digits[i + 1]))) return false;
      data->push_back(uint8_t(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    *type = REG_BINARY;
    return true;
  }
  if (text.starts_with("sz:")) {
    for (char16_t c : FromUtf8(text.substr(3))) {
      data->push_back(uint8_t(c));
      data->push_back(uint8_t(c >> 8));
    }
    // The stored text includes its UTF-16 terminator, which ShowValue takes off again. "sz:A"
    // becomes 41 00 00 00, and a bare "sz:" is stored as two zero bytes.
    data->insert(data->end(), {0, 0});
    *type = REG_SZ;
    return true;
  }
  return false;
}

// Opens KEY; on failure prints why and returns the exit code.
int OpenPath(const char* arg, RegKey* key) {
  // When this returns 0 the caller owns *key and must close it with RegCloseKey; after any other
  // result there is nothing to close. A malformed path gives the usage code, a well-formed path
  // that is not there gives kMissing.
  RegKey root = 0;
  U16 sub;
  if (!RegSplitPath(FromUtf8(arg), &root, &sub)) return Usage(std::string("not a key: ") + arg);
  int rc = RegOpenKey(root, sub, key);
  if (rc == kRegNotFound) return Fail(kMissing, std::string("no key ") + arg);
  if (rc == kRegInvalidParameter) return Usage(std::string("not a key: ") + arg);
  if (rc) return Fail(kMissing, std::string("cannot open ") + arg + " (error " + std::to_string(rc) + ")");
  return 0;
}

// Prints the key's path, then its values, then each subkey in the same way, depth first. The
// caller keeps ownership of key; one subkey handle stays open per level while the recursion is
// below it.
void DumpKey(RegKey key) {
  U16 path;
  if (RegQueryKeyPath(key, &path) != kRegOk) return;  // deleted meanwhile
  std::printf("[%s]\n", ToUtf8(path).c_str());
  U16 name;
  uint32_t type = 0;
  std::vector<uint8_t> data;
  for (uint32_t i = 0; RegEnumValue(key, i, &name, &type, &data) == kRegOk; ++i)
    std::printf("%s = %s\n", ShowName(name).c_str(), ShowValue(type, data).c_str());
  for (uint32_t i = 0; RegEnumKey(key, i, &name) == kRegOk; ++i) {
    RegKey sub = 0;
    if (RegOpenKey(key, name, &sub) != kRegOk) continue;  // deleted meanwhile
    DumpKey(sub);
    RegCloseKey(sub);
  }
}

// Returns 0 when the store can be used, otherwise the exit code to return. Dump and Get call it
// before opening a key, so a refused store is reported with its own reason and not as a missing
// key.
int CheckStore() {
  std::string problem = RegStoreProblem();
  if (problem.empty()) return 0;
  return Fail(kMissing, "the store " + RegStorePath() + " is refused: " + problem);
}

int Dump(const std::vector<const char*>& args) {
  if (args.size() > 1) return Usage("dump takes at most one KEY");
  if (int rc = CheckStore()) return rc;
  if (args.empty()) {
    // With no KEY the roots are dumped in this order, and the first one that cannot be opened ends
    // the command with its exit code.
    const char* roots[] = {"HKCR", "HKCU", "HKLM"};
    for (const char* root : roots) {
      RegKey key = 0;
      if (int rc = OpenPath(root, &key)) return rc;
      DumpKey(key);
      RegCloseKey(key);
    }
    return 0;
  }
  RegKey key = 0;
  if (int rc = OpenPath(args[0], &key)) return rc;
  DumpKey(key);
  RegCloseKey(key);
  return 0;
}

int Get(const std::vector<const char*>& args) {
  if (args.size() != 2) return Usage("get takes KEY VALUE");
  if (int rc = CheckStore()) return rc;
  RegKey key = 0;
  if (int rc = OpenPath(args[0], &key)) return rc;
  U16 name = ValueName(args[1]);
  uint32_t type = 0, size = 0;
  // The first query passes no buffer and just learns the size; the second fills a buffer of that
  // size.
  int rc = RegQueryValue(key, name, &type, nullptr, &size);
  std::vector<uint8_t> data(size);
  if (rc == kRegOk) rc = RegQueryValue(key, name, &type, data.data(), &size);
  // Closed before rc is looked at, so the error returns below need no cleanup of their own.
  RegCloseKey(key);
  if (rc == kRegNotFound) return Fail(kMissing, std::string("no value ") + args[1] + " in " + args[0]);
  if (rc) return Fail(kMissing, "cannot read " + std::string(args[1]) + " (error " + std::to_string(rc) + ")");
  data.resize(size);
  std::printf("%s\n", ShowValue(type, data).c_str());
  return 0;
}

// Checks the path and parses the value before RegCreateKey, so a mistyped value does not leave a
// new empty key behind. Unlike the other commands it does not need the key to exist.
int Set(const std::vector<const char*>& args) {
  if (args.size() != 3) return Usage("set takes KEY VALUE dword:N|hex:BB..|sz:TEXT");
  RegKey root = 0;
  U16 sub;
  if (!RegSplitPath(FromUtf8(args[0]), &root, &sub)) return Usage(std::string("not a key: ") + args[0]);
  uint32_t type = 0;
  std::vector<uint8_t> data;
  if (!ParseValue(args[2], &type, &data)) return Usage(std::string("not a value: ") + args[2]);
  RegKey key = 0;
  int rc = RegCreateKey(root, sub, &key);
  if (rc == kRegInvalidParameter) return Usage(std::string("not a key: ") + args[0]);
  if (rc) return Fail(kMissing, std::string("cannot create ") + args[0] + " (error " + std::to_string(rc) + ")");
  rc = RegSetValue(key, ValueName(args[1]), type, data.data(), uint32_t(data.size()));
  RegCloseKey(key);
  if (rc == kRegInvalidParameter) return Usage(std::string("not a value name: ") + args[1]);
  if (rc) return Fail(kMissing, "cannot set " + std::string(args[1]) + " (error " + std::to_string(rc) + ")");
  return 0;
}

// With VALUE one value goes, without it the key itself. OpenPath comes first in both cases, so a
// missing key is reported by name before anything is changed.
int Delete(const std::vector<const char*>& args) {
  if (args.empty() || args.size() > 2) return Usage("delete takes KEY [VALUE]");
  RegKey key = 0;
  if (int rc = OpenPath(args[0], &key)) return rc;
  int rc = 0;
  if (args.size() == 2) {
    rc = RegDeleteValue(key, ValueName(args[1]));
  } else {
    RegKey root = 0;
    U16 sub;
    // The result needs no check: OpenPath has already split the same text successfully.
    RegSplitPath(FromUtf8(args[0]), &root, &sub);
    // A bare root such as HKCU opens like any key but leaves no subpath, so it has to be turned
    // away here.
    if (sub.empty()) {
      RegCloseKey(key);
      return Usage("a root cannot be deleted");
    }
    rc = RegDeleteKey(root, sub);
  }
  RegCloseKey(key);
  if (rc == kRegOk) return 0;
  if (rc == kRegNotFound) return Fail(kMissing, std::string("no value ") + args[1] + " in " + args[0]);
  return Fail(kMissing, "cannot delete (error " + std::to_string(rc) + ")");
}

}  // namespace

// Collects the words that are not options in order, so --device may stand before or after the
// command; if given twice, the last one counts. --help ends the run at once with exit code 0 and
// prints to stdout, not stderr.
int main(int argc, char** argv) {
  std::vector<const char*> args;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsageText, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--device") == 0) {
      if (i + 1 >= argc) return Usage("--device needs a folder");
      GetConfig().deviceDir = argv[++i];
      continue;
    }
    args.push_back(argv[i]);
  }
  if (GetConfig().deviceDir.empty()) return Usage("--device DIR is required");
  if (args.empty()) return Usage("");
  std::string command = args[0];
  // The command word is removed so that each handler finds KEY at args[0] and can check its own
  // argument count.
  args.erase(args.begin());
  if (command == "dump") return Dump(args);
  if (command == "get") return Get(args);
  if (command == "set") return Set(args);
  if (command == "delete") return Delete(args);
  return Usage("unknown command " + command);
}

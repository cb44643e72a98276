/*
 * Answers the program's system calls from a handful of process-wide values, which setters store
 * and getters hand back as copies under one lock. Message boxes are the one longer path: each is
 * recorded, then answered by the installed back end or by a default worked out from its flags, and
 * the button list drives both that default and the check on the back end's answer. Version, dpi,
 * beep and display escape come from the setup objects, and free memory from the running Linux
 * system.
 */
#include "platform/system/system.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>

#include "platform/display/display_setup.h"
#include "platform/phone/phone_setup.h"
#include "platform/run/config.h"

namespace plat {
namespace {

// Guards the variables below except t_lastError, which is separate for each thread. It is not
// recursive, so nothing may call back into these functions while holding it.
std::mutex g_mutex;
std::vector<ShownMessageBox> g_boxes;
MessageBoxBackEnd g_boxBackEnd = nullptr;
thread_local uint32_t t_lastError = 0;
PowerStatus g_power;
uint32_t g_waveVolume = 0xFFFFFFFF;
uint32_t g_soundType = 0;
int g_beeps = 0;

}  // namespace

int MessageBox(Hwnd, U16View text, U16View caption, uint32_t flags) {
  MessageBoxBackEnd backEnd;
  {
    std::lock_guard lock(g_mutex);
    g_boxes.push_back({U16(text), U16(caption), flags});
    // Copied under the lock but called after its release: a back end may wait long for its user,
    // and meanwhile it and other threads can still use the functions here.
    backEnd = g_boxBackEnd;
  }
  std::fprintf(stderr, "[%s] %s\n", ToUtf8(caption).c_str(), ToUtf8(text).c_str());
  if (!backEnd) return DefaultMessageBoxAnswer(flags);
  const int answer = backEnd(text, caption, flags);
  const std::vector<int> buttons = MessageBoxButtons(flags);
  // A box closed without a button is cancelled where it can be.
  if (std::find(buttons.begin(), buttons.end(), answer) != buttons.end()) return answer;
  // An answer that is not one of the box's buttons ends here. With MB_OKCANCEL a 0 becomes
  // IDCANCEL; MB_YESNO has no cancel, so its default button is taken.
  if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end()) return IDCANCEL;
  return DefaultMessageBoxAnswer(flags);
}

std::vector<int> MessageBoxButtons(uint32_t flags) {
  // The order of each list matters, since the default button is picked by its index.
  switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int DefaultMessageBoxAnswer(uint32_t flags) {
  const std::vector<int> buttons = MessageBoxButtons(flags);
  // Flags 0x104 (MB_YESNO with MB_DEFBUTTON2) give index 1, so IDNO; a plain OK box with the same
  // bit has no second button and falls back to IDOK.
  const size_t which = (flags & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : (flags & MB_DEFMASK) == MB_DEFBUTTON3 ? 2 : 0;
  return which < buttons.size() ? buttons[which] : buttons[0];
}

U16 WrapMessageBoxText(U16View text, size_t columns) {
  // With a width of 0 the inner loop would cut nothing off and never end.
  if (columns == 0) return U16(text);
  U16 out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == U16View::npos) end = text.size();
    U16View line = text.substr(start, end - start);
    while (line.size() > columns) {
      // The last space within the width, else a cut at the width.
      size_t cut = line.substr(0, columns + 1).find_last_of(u' ');
      // The search covers one character past the width, so a space right after a full line counts:
      // "hello world" at 5 columns finds it at 5 and gives "hello" and "world". A space at 0 is
      // refused, as it would make an empty line.
      const bool atSpace = cut != U16View::npos && cut > 0;
      if (!atSpace) cut = columns;
      out += line.substr(0, cut);
      out += u'\n';
      // The space broken at is dropped, while a cut inside a word loses no character.
      line.remove_prefix(atSpace ? cut + 1 : cut);
    }
    out += line;
    if (end == text.size()) break;
    out += u'\n';
    start = end + 1;
  }
  return out;
}

void SetMessageBoxBackEnd(MessageBoxBackEnd backEnd) {
  std::lock_guard lock(g_mutex);
  g_boxBackEnd = backEnd;
}

std::vector<ShownMessageBox> MessageBoxesShown() {
  std::lock_guard lock(g_mutex);
  return g_boxes;
}

void SetLastError(uint32_t code) { t_lastError = code; }
uint32_t GetLastError() { return t_lastError; }

U16 FormatErrorText(uint32_t code) {
  switch (code) {
    case ERROR_SUCCESS: return u"The operation completed successfully.";
    case ERROR_FILE_NOT_FOUND: return u"The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND: return u"The system cannot find the path specified.";
    case ERROR_ACCESS_DENIED: return u"Access is denied.";
    case ERROR_NOT_ENOUGH_MEMORY: return u"Not enough storage is available to process this command.";
    case ERROR_INVALID_PARAMETER: return u"The parameter is incorrect.";
    case ERROR_INSUFFICIENT_BUFFER: return u"The data area passed to a system call is too small.";
    case ERROR_ALREADY_EXISTS: return u"Cannot create a file when that file already exists.";
    case ERROR_CLASS_DOES_NOT_EXIST: return u"Class does not exist.";
    case ERROR_DEVICE_NOT_AVAILABLE: return u"The device is not ready for use.";
    default: {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "Unknown error 0x%X.", code);
      return FromAscii(buffer);
    }
  }
}

OsVersion GetOsVersion() { return {GetConfig().osMajor, GetConfig().osMinor}; }

int GetScreenDpi() { return GetConfig().dpi; }

uint64_t FreePhysicalMemory() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  uint64_t value = 0;
  std::string unit;
  // Reads name, number and unit in threes, so it relies on MemAvailable coming before any line
  // without a unit. The value is in kB; 0 means it was not found.
  while (in >> key >> value >> unit)
    if (key == "MemAvailable:") return value * 1024;
  return 0;
}

U16 GetProgramFilePath() { return u"\\Program Files\\Orvan\\orvan.exe"; }

PowerStatus GetPowerStatus() {
  std::lock_guard lock(g_mutex);
  return g_power;
}

// Only stores the status and notifies nobody. PollHostPower compares its next reading with this
// value.
void SetPowerStatus(const PowerStatus& status) {
  std::lock_guard lock(g_mutex);
  g_power = status;
}

uint32_t GetWaveOutVolume() {
  std::lock_guard lock(g_mutex);
  return g_waveVolume;
}

void SetWaveOutVolume(uint32_t volume) {
  std::lock_guard lock(g_mutex);
  g_waveVolume = volume;
}

uint32_t GetSystemSoundType() {
  std::lock_guard lock(g_mutex);
  return g_soundType;
}

void SetSystemSoundType(uint32_t type) {
  std::lock_guard lock(g_mutex);
  g_soundType = type;
}

bool DisplayEscapeSupported(int escape) {
  // The display power escape; the raw frame buffer escape belongs to the
  // display layer.
  return escape == 6147 && GetDisplaySetup().powerEscape;
}

bool MessageBeep(uint32_t) {
  // A silent device returns before the count, so refused beeps are not counted.
  if (!GetPhoneSetup().beep) return false;
  std::lock_guard lock(g_mutex);
  g_beeps++;
  return true;
}

int BeepsHeard() {
  std::lock_guard lock(g_mutex);
  return g_beeps;
}

void ResetBeeps() {
  std::lock_guard lock(g_mutex);
  g_beeps = 0;
}

}  // namespace plat

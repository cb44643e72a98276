#include "orvan/core/state/debug_log.h"

#include <cstdint>
#include <cstdlib>

#include "platform/system/clock.h"
#include "platform/system/system.h"

DebugLogHandle DebugLogFile;

namespace {

constexpr size_t kLineUnits = 259;

void CloseAtExit() { CloseDebugLog(); }

}  // namespace

void OpenDebugLog(DebugLogHandle* store, plat::U16View name) {
  plat::U16 path;
  if (name.size() < 4 || name[1] == u':') {
    path = plat::U16(name);
  } else {
    plat::U16 program = plat::GetProgramFilePath();
    if (program.size() > 260) program.resize(260);
    size_t slash = program.rfind(u'\\');
    path = slash == plat::U16::npos ? plat::U16(name) : program.substr(0, slash + 1) + plat::U16(name);
    if (path.size() > 260) path.resize(260);
  }
  std::lock_guard lock(store->mutex);
  store->file.Close();
  store->open = false;
  if (!store->file.Open(path, plat::File::Mode::CreateUnshared)) return;
  const uint8_t bom[2] = {0xFF, 0xFE};
  store->file.Write(bom, 2);
  store->open = true;
}

void WriteDebugLine(DebugLogHandle* store, plat::U16View text) {
  if (!store->open) return;
  plat::LocalTime now = plat::GetLocalTime();
  // The free memory is shown as a signed 32-bit count, as it always was.
  uint64_t freeBytes = plat::FreePhysicalMemory();
  int32_t shown = freeBytes > uint64_t(INT32_MAX) ? INT32_MAX : int32_t(freeBytes);
  plat::U16 line = plat::Format(u"%02d:%02d:%02d \t%d \t%s\r\n", now.hour, now.minute, now.second, shown, text);
  if (line.size() > kLineUnits) line.resize(kLineUnits);
  std::vector<uint8_t> bytes(line.size() * 2);
  for (size_t i = 0; i < line.size(); ++i) {
    bytes[2 * i] = uint8_t(line[i] & 0xFF);
    bytes[2 * i + 1] = uint8_t(line[i] >> 8);
  }
  std::lock_guard lock(store->mutex);
  if (store->open) store->file.Write(bytes.data(), bytes.size());
}

void InitDebugLog() {
  OpenDebugLog(&DebugLogFile, u"orvan.log");
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(CloseAtExit);
  }
}

void CloseDebugLog() {
  if (!DebugLogFile.open) return;
  WriteDebugLine(&DebugLogFile, u"quit");
  std::lock_guard lock(DebugLogFile.mutex);
  DebugLogFile.file.Sync();
  DebugLogFile.file.Close();
  DebugLogFile.open = false;
}

void DebugText(plat::U16View text) {
  plat::U16 line(text);
  if (line.size() > 255) line.resize(255);
  WriteDebugLine(&DebugLogFile, line);
}

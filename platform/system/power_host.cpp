#include "platform/system/power_host.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/system/power.h"

namespace plat {
namespace {

// The first line of a file in the entry's folder, without its line end;
// "" when it cannot be read.
std::string ReadLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return "";
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// A whole number of the file, or -1.
long long ReadNumber(const std::filesystem::path& path) {
  const std::string text = ReadLine(path);
  if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
  return std::stoll(text);
}

// A battery's level in percent, from its capacity or its charge or energy
// now and when full; -1 when it says none.
int BatteryPercent(const std::filesystem::path& entry) {
  const long long capacity = ReadNumber(entry / "capacity");
  if (capacity >= 0) return int(std::min<long long>(capacity, 100));
  for (const char* kind : {"energy", "charge"}) {
    const long long now = ReadNumber(entry / (std::string(kind) + "_now"));
    const long long full = ReadNumber(entry / (std::string(kind) + "_full"));
    if (now >= 0 && full > 0) return int(std::min<long long>(now * 100 / full, 100));
  }
  return -1;
}

struct Poller {
  std::mutex mutex;
  std::condition_variable wake;
  bool quit = false;
  std::thread thread;
};

// Never destroyed: a run that ends without StopHostPower (the X server went
// away and the program is ending through exit) leaves the thread to end
// with the process, where destroying a joinable thread would abort it.
Poller& GetPoller() {
  static Poller* const poller = new Poller;
  return *poller;
}

}  // namespace

PowerStatus ReadHostPower(const std::string& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  int levels = 0, levelSum = 0;
  bool lineSupply = false, lineOnline = false, discharging = false;
  for (const auto& entry : entries) {
    const std::string type = ReadLine(entry / "type");
    if (type == "Battery") {
      if (ReadLine(entry / "scope") == "Device") continue;  // a peripheral's own battery
      const int percent = BatteryPercent(entry);
      if (percent < 0) continue;
      levels++;
      levelSum += percent;
      if (ReadLine(entry / "status") == "Discharging") discharging = true;
    } else if (!type.empty()) {
      const long long online = ReadNumber(entry / "online");
      if (online < 0) continue;
      lineSupply = true;
      if (online > 0) lineOnline = true;
    }
  }
  if (levels == 0) return PowerStatus{1, 100};
  const bool line = lineSupply ? lineOnline : !discharging;
  return PowerStatus{uint8_t(line ? 1 : 0), uint8_t((levelSum + levels / 2) / levels)};
}

bool PollHostPower(const std::string& folder) {
  const PowerStatus now = ReadHostPower(folder), before = GetPowerStatus();
  if (now.acLine == before.acLine && now.batteryPercent == before.batteryPercent) return false;
  BroadcastPowerInfo(now.acLine, now.batteryPercent);
  return true;
}

void StartHostPower(const std::string& folder, uint32_t periodMs) {
  StopHostPower();
  SetPowerStatus(ReadHostPower(folder));
  Poller& p = GetPoller();
  p.quit = false;
  p.thread = std::thread([folder, periodMs, &p] {
    std::unique_lock lock(p.mutex);
    while (!p.wake.wait_for(lock, std::chrono::milliseconds(periodMs), [&] { return p.quit; })) {
      lock.unlock();
      PollHostPower(folder);
      lock.lock();
    }
  });
}

void StopHostPower() {
  Poller& p = GetPoller();
  if (!p.thread.joinable()) return;
  {
    std::lock_guard lock(p.mutex);
    p.quit = true;
  }
  p.wake.notify_all();
  p.thread.join();
}

}  // namespace plat

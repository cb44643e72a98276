// orvan-play: plays music files one after another through the player's
// media-control bridge and prints every command the control's events post
// to the window, with its time, so a person can hear the engine and see
// what the player would follow.
//
//   orvan-play [--os 5.0|5.1|5.2] FILE...
//
// Sound goes to the default audio sink; ORVAN_AUDIO=none plays silently in
// real time. A song ends the way the player sees it: on 5.2 with command 8,
// before 5.2 with a stop (204) that is not the one right after a hand-over
// (the run also moves on from a song shorter than the player's 1.5 s).
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "orvan/core/control/media_bridge.h"
#include "orvan/core/control/player_module.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "platform/fs/fs.h"
#include "platform/media/media_gstreamer.h"
#include "platform/registry/registry.h"
#include "platform/run/config.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"

namespace {

std::vector<plat::U16> Songs;
size_t Next = 0;
bool SongPlayed = false;  // the current song has reached the playing state
uint64_t StartMs = 0;

const char* CommandName(plat::WParam id) {
  switch (id) {
    case 1: return "stopped";
    case 2: return "paused";
    case 3: return "playing";
    case 6: return "buffering";
    case 8: return "media ended";
    case 9: return "transitioning";
    case 10: return "ready";
    case 201: return "second playing";
    case 204: return "after stopped";
    default: return "";
  }
}

// The next song, or the end of the run.
void PlayNext() {
  while (Next < Songs.size()) {
    plat::U16 path = Songs[Next++];
    SongPlayed = false;
    std::printf("%8.3f  play %s\n", (plat::NowMs() - StartMs) / 1000.0, plat::ToUtf8(path).c_str());
    if (PlayMusicFile(path, 0, false) == 1) return;
    std::printf("%8.3f  refused\n", (plat::NowMs() - StartMs) / 1000.0);
  }
  plat::PostQuitMessage(0);
}

plat::LResult PlayWndProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam) {
  if (message != plat::WM_COMMAND) return plat::DefWindowProc(hwnd, message, wParam, lParam);
  std::printf("%8.3f  command %3u %s\n", (plat::NowMs() - StartMs) / 1000.0, unsigned(wParam), CommandName(wParam));
  if (wParam == plat::kPlayStateBuffering || (wParam == plat::kPlayStatePaused && OsMinorVersion == 1) ||
      (wParam == 201 && OsMinorVersion <= 1 && TagsFromControl)) {
    ReadNowPlayingInfo();
    std::printf("          %d s  \"%s\" / \"%s\" / \"%s\"\n", Duration, plat::ToUtf8(CurrentSongTexts.title).c_str(),
                plat::ToUtf8(CurrentSongTexts.artist).c_str(), plat::ToUtf8(CurrentSongTexts.album).c_str());
  }
  if (wParam == plat::kPlayStatePlaying) SongPlayed = true;
  bool ended = false;
  if (OsMinorVersion >= 2) {
    ended = wParam == plat::kPlayStateMediaEnded;
  } else if (wParam == 204) {
    if (SkipNextStop) {
      SkipNextStop = 0;
    } else if (SongPlayed) {
      // The player takes only a stop 1.5 s after the hand-over as the end;
      // a shorter song would keep it waiting, so the run goes on and says so.
      if (plat::GetTickCount() - PlayStartTick <= 1500) std::printf("          (the player ignores a stop this early)\n");
      ended = true;
    }
  }
  std::fflush(stdout);
  if (ended) PlayNext();
  return 0;
}

int Usage() {
  std::fprintf(stderr, "usage: orvan-play [--os 5.0|5.1|5.2] FILE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  plat::Config& config = plat::GetConfig();
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--os") {
      if (i + 1 >= argc) return Usage();
      std::string v = argv[++i];
      if (v != "5.0" && v != "5.1" && v != "5.2") return Usage();
      config.osMinor = v[2] - '0';
    } else if (arg == "--help") {
      return Usage() - 2;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) return Usage();

  // A throw-away device for the run; each file's folder is mounted so the
  // bridge sees device paths.
  std::string device = (std::filesystem::temp_directory_path() / "orvan-play-XXXXXX").string();
  if (!mkdtemp(device.data())) return 1;
  config.deviceDir = device;
  config.cardDir = device + "/card";
  std::filesystem::create_directories(config.cardDir);
  if (!plat::MountDefaults() || plat::SeedDeviceRegistry() != plat::kRegOk) return 1;
  for (size_t i = 0; i < files.size(); ++i) {
    std::error_code error;
    std::filesystem::path file = std::filesystem::absolute(files[i], error);
    plat::U16 folder = plat::FromUtf8("\\Play" + std::to_string(i + 1)), path;
    if (error || !plat::MountFolder(folder, file.parent_path().string()) ||
        !plat::JoinPath(folder, plat::FromUtf8(file.filename().string()), &path)) {
      std::fprintf(stderr, "orvan-play: cannot use %s\n", files[i].c_str());
      continue;
    }
    Songs.push_back(path);
  }

  plat::UseGStreamerMediaControl();
  OsMinorVersion = config.osMinor;
  plat::RegisterWindowClass(kPlayerClass, PlayWndProc);
  MainWindow = plat::CreateWindow(kPlayerClass, kPlayerClass, 0, 0, 0, 240, 320, plat::Hwnd::None);
  int result = 0;
  if (InitWMP(MainWindow) < 0) {
    std::fprintf(stderr, "orvan-play: the media control cannot be made\n");
    result = 1;
  } else {
    GetWmpControls();
    InitPlayerSettings();
    std::printf("OS 5.%d, %s\n", config.osMinor, plat::GStreamerSilent() ? "silent" : "sound on");
    StartMs = plat::NowMs();
    PlayNext();
    plat::Msg msg;
    while (plat::GetMessage(&msg)) plat::DispatchMessage(msg);
  }
  CloseMediaControl();
  ReleaseWavPowerRequirement();
  RestoreMediaLibrary();
  plat::UnmountAll();
  std::error_code ignored;
  std::filesystem::remove_all(device, ignored);
  return result;
}

// How this run of the platform is set up: the launcher fills it from the
// command line before anything else starts; tests set it directly.
#pragma once

#include <string>

namespace plat {

struct Config {
  std::string deviceDir;      // host folder mounted as the device root "\"
  std::string cardDir;        // host folder mounted as "\Storage Card"
  int screenWidth = 240;      // the system's screen size in pixels
  int screenHeight = 320;
  int dpi = 96;               // 192 or more doubles every interface constant
  int osMajor = 5;            // 5.2 behaves like Windows Mobile 6, 5.1 like 5
  int osMinor = 2;
  bool headless = false;      // no window, no sound card: memory display, fakesink audio
  bool virtualTime = false;   // the clock moves only when the program waits
  int zoom = 0;               // window pixels per screen pixel (SDL back end); 0: from the desktop's size
  std::string media = "gstreamer";  // the media-player engine: "gstreamer" or "scripted"
  std::string oemName = "Orvan Linux Device";  // the device's OEM name
};

// The one configuration of this process.
Config& GetConfig();

// Why a folder given as --card cannot be the music folder ("no such folder",
// "not a folder"); empty when it is a folder.
std::string CardFolderProblem(const std::string& folder);

}  // namespace plat

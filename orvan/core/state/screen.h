// The screen the interface shows. Settings.ScreenState and PrevScreenState
// keep it as the byte the registry stores (settings.h, with the helpers that
// read and set them through this type); a byte above About names no screen,
// and such a state draws nothing and takes no input.
#pragma once

#include <cstdint>

enum class Screen : uint8_t {
  Playlists = 0,
  Songs = 1,
  Artists = 2,
  Albums = 3,
  NowPlaying = 4,
  AlbumFlow = 5,
  FolderBrowser = 6,
  About = 7
};
inline constexpr uint8_t kScreenCount = 8;

// The four library pages (Playlists, Songs, Artists, Albums).
inline bool IsListPage(Screen screen) { return uint8_t(screen) <= uint8_t(Screen::Albums); }

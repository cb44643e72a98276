// The one application module: the main window, the media control it hosts
// and its event connection, and the names other programs find it by.
#pragma once

#include <cstdint>
#include <memory>

#include "orvan/core/state/window_ids.h"
#include "platform/media/media_control.h"
#include "platform/window/window.h"

struct PlayerModule {
  plat::Hwnd mainWindow = plat::Hwnd::None;
  plat::Hwnd controlHostWindow = plat::Hwnd::None;
  std::unique_ptr<plat::MediaControl> player;
  uint32_t adviseCookie = 0;
  bool advised = false;  // the event connection is held
};
extern PlayerModule Module;

inline constexpr char16_t kPlayerClass[] = u"Orvan";
inline constexpr uint32_t kForwardedMessage = 0x37F;
inline constexpr uint32_t kTessaryHello = 0x8032;
inline constexpr uint32_t kTessaryGoodbye = 0x8033;

// Posts a message to the Tessary window when one exists.
void PostToTessary(uint32_t message);

// Program-wide state that several parts of the player share: the window,
// the program folder, the display and layout metrics, the status icons and
// what was handed to the media control.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/text/ustring.h"
#include "platform/window/window.h"

extern plat::Hwnd MainWindow;
// The folder of the program file, fixed at start before the list files.
extern plat::U16 ProgramFolder;

// 32 once a song has been handed to the control, 10 before.
extern std::atomic<uint8_t> NowPlayingAlpha;
// Tick count at which the player minimised itself; 0 once it is in front
// again.
extern uint32_t MinimizeTick;
// Position of the current song in seconds.
extern int32_t PlayPosition;

// Status bar icon codes: [0] sound profile, [1] Bluetooth, [2] Wi-Fi,
// [3] audio device, [4] data connection.
extern uint8_t StatusIcons[5];

extern int OsMajorVersion;
extern int OsMinorVersion;
extern uint8_t HasGSensor;
extern std::atomic<uint8_t> AFAbort;

// Orientation codes: 0, 1, 2 and 4 for 0, 90, 180 and 270 degrees.
extern uint8_t SystemOrientation;
extern uint8_t ViewRotation;
extern uint8_t LayoutRotation;
extern int ScreenWidth;
extern int ScreenHeight;
extern int ScreenScaleShift;

// Layout metrics set by start-up once the screen is open.
extern uint8_t PanelStripHeight;
extern int CoverSize;
extern uint8_t ThumbSize;
extern uint8_t TextHeight;
extern uint8_t TitleTextHeight;
extern uint8_t RowTextHeight;
extern int FlowCoverSize;
extern int FlowSideWidth;
extern int ThirdWidth, TwoThirdsWidth;
extern int ThirdHeight, TwoThirdsHeight;
extern int RowRingMax;
extern int TopBarHeight;
extern int TrackRowHeight;

// Whether the display can be switched off, and the idle-reset period (ms).
extern uint8_t LcdOffSupported;
extern int32_t SuspendTimeout;

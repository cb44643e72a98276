#include "orvan/core/state/player_state.h"

#include "platform/fs/fs.h"

plat::Hwnd MainWindow = plat::Hwnd::None;
plat::U16 ProgramFolder = plat::GetSpecialFolder(plat::SpecialFolder::ProgramFolder);
std::atomic<uint8_t> NowPlayingAlpha{10};
uint32_t MinimizeTick = 0;
int32_t PlayPosition = 0;
uint8_t StatusIcons[5] = {};
int OsMajorVersion = 0;
int OsMinorVersion = 0;
uint8_t HasGSensor = 0;
std::atomic<uint8_t> AFAbort{0};
uint8_t SystemOrientation = 0;
uint8_t ViewRotation = 0;
uint8_t LayoutRotation = 0;
int ScreenWidth = 0;
int ScreenHeight = 0;
int ScreenScaleShift = 0;
uint8_t PanelStripHeight = 0;
int CoverSize = 0;
uint8_t ThumbSize = 0;
uint8_t TextHeight = 0;
uint8_t TitleTextHeight = 0;
uint8_t RowTextHeight = 0;
int FlowCoverSize = 0;
int FlowSideWidth = 0;
int ThirdWidth = 0, TwoThirdsWidth = 0;
int ThirdHeight = 0, TwoThirdsHeight = 0;
int RowRingMax = 0;
int TopBarHeight = 50;
int TrackRowHeight = 28;
uint8_t LcdOffSupported = 0;
int32_t SuspendTimeout = 0;

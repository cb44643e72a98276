// The telephony calls the player makes: initialise with callbacks through a
// hidden window, negotiate a version and open each line device, read a
// call's information, close the lines and shut down.
//
// The stand-in has the lines PhoneSetup gives. A call reported with
// ReportCallState (the script's `call` command) reaches the callback of
// every application with an open line, on the thread that initialised
// telephony, through its hidden window: the callback runs from that
// thread's message loop, never inside the report.
#pragma once

#include <cstdint>

#include "platform/text/ustring.h"

namespace plat {

using LineApp = uint32_t;
using LineHandle = uint32_t;
using CallHandle = uint32_t;

// Results: 0 or a negative error.
inline constexpr int32_t kLineErrInvalParam = int32_t(0x80000032);
inline constexpr int32_t kLineErrInvalCallHandle = int32_t(0x80000018);
inline constexpr int32_t kLineErrInvalAppHandle = int32_t(0x80000015);
inline constexpr int32_t kLineErrBadDeviceId = int32_t(0x80000002);
inline constexpr int32_t kLineErrIncompatibleApiVersion = int32_t(0x8000000C);
inline constexpr int32_t kLineErrNoDevice = int32_t(0x80000042);
inline constexpr int32_t kLineErrNoDriver = int32_t(0x80000043);
inline constexpr int32_t kLineErrNoMem = int32_t(0x80000044);
inline constexpr int32_t kLineErrOperationFailed = int32_t(0x80000048);
inline constexpr int32_t kLineErrReinit = int32_t(0x80000052);
inline constexpr int32_t kLineErrStructureTooSmall = int32_t(0x8000004D);

// Callback messages and call states.
inline constexpr uint32_t kLineCallState = 2;
inline constexpr uint32_t kCallStateIdle = 0x1, kCallStateOffering = 0x2, kCallStateDialing = 0x10,
                          kCallStateConnected = 0x100, kCallStateDisconnected = 0x4000;
// Media modes, privileges, initialisation options.
inline constexpr uint32_t kMediaModeInteractiveVoice = 0x4, kMediaModeDataModem = 0x10;
inline constexpr uint32_t kCallPrivilegeMonitor = 0x2, kCallPrivilegeOwner = 0x4;
inline constexpr uint32_t kLineInitUseHiddenWindow = 1;

// The callback: the device argument is the call for call-state messages,
// whose first parameter is the new state.
using LineCallback = void (*)(uint32_t device, uint32_t message, uintptr_t instance, uintptr_t param1,
                              uintptr_t param2, uintptr_t param3);

struct LineInitializeExParams {
  uint32_t totalSize = 24;
  uint32_t neededSize = 0;
  uint32_t usedSize = 0;
  uint32_t options = 0;
  uint32_t eventHandle = 0;
  uint32_t completionKey = 0;
};
static_assert(sizeof(LineInitializeExParams) == 24);

// A call's information: this fixed part, then variable data up to
// totalSize. The callee always sets neededSize; it fills the rest only when
// totalSize holds all it needs.
struct LineCallInfo {
  uint32_t totalSize;
  uint32_t neededSize;
  uint32_t usedSize;
  uint32_t line;
  uint32_t lineDeviceId;
  uint32_t addressId;
  uint32_t bearerMode;
  uint32_t rate;
  uint32_t mediaMode;
};

int32_t LineInitializeEx(LineApp* app, void* instance, LineCallback callback, U16View appName, uint32_t* lineCount,
                         uint32_t* apiVersion, LineInitializeExParams* params);
int32_t LineNegotiateApiVersion(LineApp app, uint32_t device, uint32_t lowVersion, uint32_t highVersion,
                                uint32_t* apiVersion, void* extensionId);
int32_t LineOpen(LineApp app, uint32_t device, LineHandle* line, uint32_t apiVersion, uint32_t extVersion,
                 uintptr_t callbackInstance, uint32_t privileges, uint32_t mediaModes, const void* callParams);
// info points at a buffer of info->totalSize bytes.
int32_t LineGetCallInfo(CallHandle call, LineCallInfo* info);
int32_t LineClose(LineHandle line);
int32_t LineShutdown(LineApp app);

// Stand-in controls.
// A call changes state (mediaMode: kMediaModeInteractiveVoice or
// kMediaModeDataModem, kept for the call's information).
void ReportCallState(CallHandle call, uint32_t state, uint32_t mediaMode);
int OpenLineCount();
int TelephonyApps();
// Ends every application and forgets every call.
void ResetTelephony();

}  // namespace plat

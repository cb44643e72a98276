/*
 * Follows calls through the telephony callback and pauses and resumes the music around them.
 * InitTapi opens the lines with LineCallback registered; LineCallback turns call states into the
 * flags and the two call handles, uses PauseForCall when a call begins and reaches
 * ScheduleResumeAfterCall through CallDisconnected when it ends. The resume waits for a window
 * timer, handled by ResumeAfterCall. PausedByCall links the two ends: it records that a call, not
 * the user, stopped the music. ShutdownTapi clears the other call state but leaves PausedByCall as
 * it is.
 */
#include "orvan/core/phone/phone_calls.h"

#include <new>

#include "orvan/core/queue/play_queue.h"
#include "orvan/core/startup_steps.h"
#include "orvan/core/state/debug_log.h"
#include "orvan/core/state/player_state.h"
#include "orvan/core/state/settings.h"
#include "orvan/core/state/window_ids.h"
#include "orvan/graphics/screen.h"
#include "platform/system/clock.h"
#include "platform/window/window.h"

plat::LineApp LineApp = 0;
uint32_t LineCount = 0;
std::vector<plat::LineHandle> LineHandles;
plat::CallHandle FirstVoiceCall = 0, SecondVoiceCall = 0;
uint8_t VoiceCallActive = 0;
uint8_t CallRinging = 0;
uint8_t CallDialing = 0;
uint8_t PausedByCall = 0;

namespace {

constexpr uint32_t kRequestedApiVersion = 0x20000;
constexpr uint32_t kLowestApiVersion = 0x10003;

}  // namespace

int32_t InitTapi(plat::U16View appName) {
  const uint32_t start = plat::GetTickCount();
  plat::LineInitializeExParams params;
  params.options = plat::kLineInitUseHiddenWindow;
  uint32_t apiVersion = kRequestedApiVersion;
  int32_t rc;
  // Telephony that is restarting answers "re-init" for a while: ask again,
  // with a pause, until five seconds have passed.
  while ((rc = plat::LineInitializeEx(&LineApp, nullptr, LineCallback, appName, &LineCount, &apiVersion,
                                      &params)) == plat::kLineErrReinit &&
         plat::GetTickCount() - start <= kTapiReinitRetryMs) {
    plat::Sleep(kTapiReinitPauseMs);
    // The call writes the version it settled on back into this variable, so a retry must start
    // from the requested one again.
    apiVersion = kRequestedApiVersion;
  }
  if (rc != 0) {
    if (DebugOn) DebugPrint(u"TAPI: Initialize Fails 0x%0X", uint32_t(rc));
    LineApp = 0;
    LineCount = 0;
    return rc;
  }
  if (LineCount == 0) {
    if (DebugOn) DebugPrint(u"TAPI: There are no devices available");
    return plat::kLineErrNoDevice;
  }
  try {
    LineHandles.assign(LineCount, 0);
  } catch (const std::bad_alloc&) {
    if (DebugOn) DebugPrint(u"TAPI: Out of Memory");
    return plat::kLineErrNoMem;
  }
  if (DebugOn) DebugPrint(u"TAPI: Initialized version 0x%0X", apiVersion);
  size_t next = 0;
  for (uint32_t device = 0; device < LineCount; device++) {
    uint32_t version = 0;
    uint8_t extension[8] = {};
    // A device that supports no version between the lowest and the one just settled on is passed
    // over and does not fail the whole start.
    if (plat::LineNegotiateApiVersion(LineApp, device, kLowestApiVersion, apiVersion, &version, extension) != 0)
      continue;
    int32_t error = plat::LineOpen(LineApp, device, &LineHandles[next], version, 0, 0,
                                   plat::kCallPrivilegeMonitor | plat::kCallPrivilegeOwner,
                                   plat::kMediaModeInteractiveVoice, nullptr);
    if (error != 0 && DebugOn) DebugPrint(u"TAPI: Error 0x%0X", uint32_t(error));
    next++;
  }
  return 0;
}

int32_t ShutdownTapi() {
  // Lines are closed before the application handle they were opened under.
  for (plat::LineHandle line : LineHandles)
    if (line != 0) plat::LineClose(line);
  if (LineApp != 0) plat::LineShutdown(LineApp);
  LineHandles.clear();
  LineCount = 0;
  LineApp = 0;
  FirstVoiceCall = SecondVoiceCall = 0;
  VoiceCallActive = CallRinging = CallDialing = 0;
  return 0;
}

uint8_t IsVoiceCall(plat::CallHandle call) {
  std::vector<uint32_t> buffer(kCallInfoBytes / 4);
  auto* info = reinterpret_cast<plat::LineCallInfo*>(buffer.data());
  info->totalSize = kCallInfoBytes;
  int32_t rc = plat::LineGetCallInfo(call, info);
  // neededSize states how much room the full record wants. Up to four refetches follow; a fifth
  // demand, or one above 65536 bytes, ends as a failure and so as not voice.
  for (int growths = 0; rc == 0 && info->neededSize > info->totalSize; growths++) {
    if (growths == kCallInfoGrowths || info->neededSize > kCallInfoMaxBytes) {
      rc = -1;
      break;
    }
    const uint32_t size = info->neededSize;
    // Rounded up to whole words: 1401 bytes take 351 words, while totalSize still says 1401.
    buffer.assign((size + 3) / 4, 0);
    info = reinterpret_cast<plat::LineCallInfo*>(buffer.data());
    info->totalSize = size;
    rc = plat::LineGetCallInfo(call, info);
  }
  const uint32_t mediaMode = rc == 0 ? info->mediaMode : 0;
  // An exact match, not a bit test: a call that carries further media mode bits counts as not
  // voice.
  const uint8_t voice = mediaMode == plat::kMediaModeInteractiveVoice ? 1 : 0;
  if (DebugOn) DebugPrint(u"TAPI: IsVoiceCall=0x%0X MediaMode=0x%0X", uint32_t(voice), mediaMode);
  return voice;
}

void PauseForCall() {
  ScreenFadeOut(6);
  orvan::ScreenSuspend(orvan::MainScreen);
  plat::ShowWindow(MainWindow, plat::SW_MINIMIZE);
  MinimizeTick = plat::GetTickCount();
  // A call that comes while the last one's resume waits: music still paused
  // for that call stays paused for this one, and plays after it.
  const bool resumeWaiting = plat::TimerRunning(MainWindow, kResumeTimer);
  // Example: a call ends, the 2.5 s timer is set, and another call arrives one second later. The
  // timer is stopped here, Paused is still 1 and PausedByCall stays 1, so the end of the second
  // call sets the timer again.
  if (resumeWaiting) plat::KillTimer(MainWindow, kResumeTimer);
  if (Settings.Paused == 0) {
    PausedByCall = 1;
    PauseMusic();
  } else if (!resumeWaiting) {
    // Paused with no resume pending is taken as the user's own pause, which the end of the call
    // must not undo.
    PausedByCall = 0;
  }
}

void ScheduleResumeAfterCall() {
  if (Settings.ResumeAfterCall && PausedByCall) plat::SetTimer(MainWindow, kResumeTimer, 2500);
}

void ResumeAfterCall() {
  // A window timer repeats until it is killed, so without this the handler would run every 2.5 s.
  plat::KillTimer(MainWindow, kResumeTimer);
  // PauseMusic works as a toggle: called while music plays, it would stop it.
  if (Settings.Paused) PauseMusic();
}

namespace {

void CallDisconnected(plat::CallHandle call) {
  if (CallDialing) {
    CallDialing = 0;
    ScheduleResumeAfterCall();
  } else if (call == FirstVoiceCall) {
    FirstVoiceCall = 0;
    // With two calls, the end of one only frees its slot; the music waits until the other slot is
    // 0 as well.
    if (SecondVoiceCall == 0) {
      VoiceCallActive = 0;
      ScheduleResumeAfterCall();
    }
  } else if (call == SecondVoiceCall) {
    SecondVoiceCall = 0;
    if (FirstVoiceCall == 0) {
      VoiceCallActive = 0;
      ScheduleResumeAfterCall();
    }
  } else if (CallRinging) {
    // An offered call that never connected.
    CallRinging = 0;
    // Refusing a second caller during a connected call lands here: FirstVoiceCall is still set, so
    // no resume is scheduled.
    if (FirstVoiceCall == 0 && SecondVoiceCall == 0) ScheduleResumeAfterCall();
  }
}

}  // namespace

void LineCallback(uint32_t device, uint32_t message, uintptr_t, uintptr_t param1, uintptr_t, uintptr_t) {
  if (message != plat::kLineCallState) return;
  // For a call state message the device argument carries the call's handle.
  const plat::CallHandle call = device;
  switch (param1) {
    case plat::kCallStateOffering:
      CallRinging = 1;
      if (VoiceCallActive == 0) PauseForCall();
      if (DebugOn) DebugPrint(u"prev play %d", int(PausedByCall));
      break;
    case plat::kCallStateDialing:
      if (IsVoiceCall(call)) {
        PauseForCall();
        CallDialing = 1;
        VoiceCallActive = 0;
      }
      break;
    case plat::kCallStateConnected:
      if (DebugOn) DebugPrint(u"Connected 0x%0X (0x%0X, 0x%0X)", call, FirstVoiceCall, SecondVoiceCall);
      if (IsVoiceCall(call)) {
        // A call already held in a slot may report connected again; without this test it would
        // fill both slots.
        if (call != FirstVoiceCall && call != SecondVoiceCall) {
          if (FirstVoiceCall == 0) FirstVoiceCall = call;
          else SecondVoiceCall = call;
        }
        VoiceCallActive = 1;
        CallRinging = 0;
        CallDialing = 0;
      }
      break;
    case plat::kCallStateDisconnected:
      if (!IsVoiceCall(call)) {
        // A data connection ended: telephony is started afresh once.
        plat::SetTimer(MainWindow, kTapiRestartTimer, 0);
        break;
      }
      CallDisconnected(call);
      break;
    default:
      break;
  }
}

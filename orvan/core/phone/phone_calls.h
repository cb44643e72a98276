// Stepping aside for phone calls: every line is opened for monitoring; an
// incoming call or an outgoing voice call fades the player out, minimises it
// and pauses the music; 2.5 s after the last voice call ended the music
// plays again when ResumeAfterCall asks for it. Callbacks arrive on the UI
// thread (telephony's hidden window), so this state needs no lock.
// InitTapi and ShutdownTapi are declared with the other start-up steps.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/phone/telephony.h"

extern plat::LineApp LineApp;
extern uint32_t LineCount;
// LineCount entries; opened lines from the start, the rest 0.
extern std::vector<plat::LineHandle> LineHandles;
extern plat::CallHandle FirstVoiceCall, SecondVoiceCall;
extern uint8_t VoiceCallActive;
extern uint8_t CallRinging;
extern uint8_t CallDialing;
extern uint8_t PausedByCall;

// How long the re-init answer is retried, and the pause between tries.
inline constexpr uint32_t kTapiReinitRetryMs = 5000;
inline constexpr uint32_t kTapiReinitPauseMs = 100;
// The call information buffer: its first size, how often it may grow and
// to how much at most (a driver that keeps asking for more is refused).
inline constexpr uint32_t kCallInfoBytes = 1328;
inline constexpr int kCallInfoGrowths = 4;
inline constexpr uint32_t kCallInfoMaxBytes = 64 * 1024;

void LineCallback(uint32_t device, uint32_t message, uintptr_t instance, uintptr_t param1, uintptr_t param2,
                  uintptr_t param3);
// 1 when the call's media mode is interactive voice; a call whose
// information cannot be fetched is not a voice call.
uint8_t IsVoiceCall(plat::CallHandle call);
void PauseForCall();
void ScheduleResumeAfterCall();
// The ResumeTimer handler: plays again what the call paused, unless the
// user has started the music meanwhile.
void ResumeAfterCall();

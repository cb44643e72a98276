// Turning the phone between Now Playing (portrait) and the album flow
// (landscape): the HTC G-sensor service's orientation, notified through the
// registry and confirmed 500 ms later, and the system's display rotation
// elsewhere. UI thread only. HasGSensorEvent, StartGSensorService and
// StopGSensorService are declared with the other start-up steps.
#pragma once

#include <cstdint>
#include "platform/window/window.h"

// The orientation code of the last notification, waiting for its
// confirmation by GSensorTimer.
extern uint8_t PendingOrientation;

// GSensorTimer's action: enters or leaves the album flow when the phone
// still lies as the notification said.
void PollGSensorOrientation();
// Whether a display turn from current to next enters or leaves the album
// flow: then the view is turned by the flow's entry or leave, after its
// animation has run in the view it was made for.
bool OrientationChangeMovesFlow(uint8_t current, uint8_t next);
// RotationTimer's action, once the view has turned to next unless the turn
// moves the flow: enters or leaves the album flow, or keeps the turned view.
void HandleOrientationChange(uint8_t current, uint8_t next);

uint8_t HasGSensorEvent();
int StartGSensorService(plat::Hwnd window, uint8_t* orientation);
int StopGSensorService();

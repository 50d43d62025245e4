#pragma once

// Private to the platform: turns the window library's events into Input events. The application calls
// PrepareSdlInput before it starts the library, then HandleSdlEvent for every event it polls.

#include <SDL.h>

#include "platform/input/Input.h"

namespace Platform {

/// Keeps fingers and the mouse apart: no mouse events made from touches, and no touches made from the mouse.
void PrepareSdlInput();
/// Opens the first accelerometer, when the device has one and the sensor subsystem runs; null otherwise. The caller
/// closes it with SDL_SensorClose.
SDL_Sensor* OpenSdlAccelerometer();
/// Queues what an event means for input; events of no interest are ignored.
void HandleSdlEvent(Input& input, const SDL_Event& event);
Key KeyFromScancode(SDL_Scancode scancode);

}  // namespace Platform

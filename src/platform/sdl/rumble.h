// Controller rumble: vibration felt through a connected game controller's rumble motors (SDL).
//
//   Vibration::Install(OpenControllerRumble());   for a run with a window (headless runs keep a
//                                                  quiet stand-in)
//
// The first attached game controller rumbles, both motors at three fifths of their strength; one
// plugged in later is found at the next request, and an unplugged one is let go. Without a
// controller a request does nothing. Patterns are timed by TimedVibrator on SDL's millisecond
// clock; the window's frame loop pumps them (Vibration::Pump). OpenControllerRumble returns
// nullptr when SDL's game-controller support cannot start; the controller is closed, and the
// subsystem with it, when the vibrator is destroyed.
//
// Depends on: SDL2, platform/timed_vibrator.h.
#pragma once

#include "platform/vibration.h"

#include <memory>

namespace nb {

std::unique_ptr<Vibrator> OpenControllerRumble();

} // namespace nb

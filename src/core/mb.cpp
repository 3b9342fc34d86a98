/*
 * Answers state, pointer and time queries by asking the game controller and the platform on each
 * call, so results follow the current frame; only the rigid body is kept between calls. A separate
 * helper turns a C++ type into a short readable name.
 */
#include "core/mb.h"

#include "core/game_controller.h"
#include "platform/engine.h"
#include "platform/input.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace nb {

namespace {
bool StateIs(GameState state) { return GameController::State == state; }
} // namespace

bool MB::IsStarting() { return StateIs(GameState::Starting); }
bool MB::IsPlaying() { return StateIs(GameState::Playing); }
bool MB::IsPause() { return StateIs(GameState::Pause); }
bool MB::IsLevelCompleted() { return StateIs(GameState::LevelCompleted); }
bool MB::IsGameOver() { return StateIs(GameState::GameOver); }
bool MB::IsSettings() { return StateIs(GameState::Settings); }
bool MB::IsShifting() { return StateIs(GameState::Shifting); }

bool MB::IsClick() { return Input::pointerHeld(); }
bool MB::IsDown() { return Input::pointerDown(); }
bool MB::IsUp() { return Input::pointerUp(); }
Vec3 MB::MP() { return Vec3(Input::pointerPosition(), 0); }
float MB::DT() { return Time::deltaTime(); }

Rigidbody* MB::rb() {
    // A miss leaves the reference empty, so an object without a body is searched again on every
    // call.
    if (!_rb) _rb = GetComponent<Rigidbody>();
    return _rb.get();
}

namespace detail {
std::string TypeDisplayName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the owner must release it with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    size_t colons = name.rfind("::");
    // Keeps what follows the last "::", so "nb::Bot" gives "Bot".
    return colons == std::string::npos ? name : name.substr(colons + 2);
}
} // namespace detail

} // namespace nb

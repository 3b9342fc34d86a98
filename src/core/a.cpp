/*
 * Forwards static calls to the objects that own the state, so callers need neither a reference nor
 * the owner's header. Nothing is cached here: each accessor asks its source again on every call,
 * whether that is a singleton, a locator slot, the physics settings or the main camera. Result
 * calls pass through the game controller, while vibration goes straight to the device layer.
 */
#include "core/a.h"

#include "core/ad_manager.h"
#include "core/env_spawner.h"
#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/locator.h"
#include "platform/camera.h"
#include "platform/physics/physics.h"
#include "platform/vibration.h"

namespace nb {

Vec3 A::G() { return Physics::gravity(); }
void A::SetG(Vec3 gravity) { Physics::SetGravity(gravity); }

GameController* A::GC() { return GameController::Instance(); }
AdManager* A::AD() { return AdManager::Instance(); }
GameSettings* A::GS() { return GameSettings::Instance(); }
EnvSpawner* A::ES() { return EnvSpawner::Instance(); }
Camera* A::Cam() { return Camera::main(); }
// Reads through GC() without a check, so it relies on Instance() returning an object.
nb::FollowType A::FollowType() { return GC()->followType; }

// The components of the layers above core are found through the slots they fill when enabled
// (core/locator.h).
CameraController* A::CM() { return Locator<CameraController>::Get(); }
CanvasController* A::CC() { return Locator<CanvasController>::Get(); }
LevelSpawner* A::LS() { return Locator<LevelSpawner>::Get(); }
BotSpawner* A::BS() { return Locator<BotSpawner>::Get(); }
// Dereferences the slot at once, where its neighbours hand back the pointer, so the slot must be
// filled before the first call; callers cannot test for an absent list.
std::vector<Ref<Character>>& A::Characters() { return *Locator<std::vector<Ref<Character>>>::Get(); }
nb::Player* A::Player() { return Locator<nb::Player>::Get(); }

void A::GameOver(bool isComplete) { GC()->GameOver(isComplete); }
void A::GameOver(bool isComplete, const LeaderBoardList& datas) { GC()->GameOver(isComplete, datas); }
void A::LevelCompleted() { GC()->LevelCompleted(); }
void A::LevelCompleted(const LeaderBoardList& datas) { GC()->LevelCompleted(datas); }
// Uses the controller class's static links, so this call does not look up the instance itself.
void A::Replay(float time) { GameController::Links().Replay(time); }

void A::Vibrate(int64_t ms) { Vibration::Vibrate(ms); }

// With the switch on, Heavy ends in a single Vibrate(20), while Success passes the list {20, 20}
// with -1. A value outside the enumerators matches no case and does nothing.
void A::Vibrate(Vib v) {
    if (!GameController::IsVibration) return;
    switch (v) {
    case Vib::Success:
        return Vibration::Vibrate({20, 20}, -1);
    case Vib::Warning:
        return Vibration::Vibrate({10, 10}, -1);
    case Vib::Error:
        return Vibration::Vibrate({20, 20, 20}, -1);
    case Vib::Light:
        return Vibration::Vibrate(10);
    case Vib::Medium:
        return Vibration::Vibrate(15);
    case Vib::Heavy:
        return Vibration::Vibrate(20);
    }
}

} // namespace nb

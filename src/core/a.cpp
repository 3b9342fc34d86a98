#include "core/a.h"

#include "combat/bot_spawner.h"
#include "combat/player.h"
#include "core/ad_manager.h"
#include "core/env_spawner.h"
#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/level_spawner.h"
#include "platform/camera.h"
#include "platform/physics/physics.h"
#include "platform/vibration.h"
#include "presentation/camera_controller.h"
#include "ui/canvas_controller.h"

namespace nb {

Vec3 A::G() { return Physics::gravity(); }
void A::SetG(Vec3 gravity) { Physics::SetGravity(gravity); }

GameController* A::GC() { return GameController::Instance(); }
AdManager* A::AD() { return AdManager::Instance(); }
CameraController* A::CM() { return CameraController::Instance(); }
CanvasController* A::CC() { return CanvasController::Instance(); }
GameSettings* A::GS() { return GameSettings::Instance(); }
LevelSpawner* A::LS() { return LevelSpawner::Instance(); }
EnvSpawner* A::ES() { return EnvSpawner::Instance(); }
BotSpawner* A::BS() { return BotSpawner::Instance(); }
Camera* A::Cam() { return Camera::main(); }
nb::FollowType A::FollowType() { return GC()->followType; }

nb::Player* A::Player() {
    // Refreshed once the cached fighter is gone, so a reloaded scene's player is found.
    static Ref<nb::Player> _Player;
    if (!_Player) _Player = FindObjectOfType<nb::Player>();
    return _Player.get();
}

std::vector<Ref<Character>>& A::Characters() { return BS()->characters; }

void A::GameOver(bool isComplete) { GC()->GameOver(isComplete); }
void A::GameOver(bool isComplete, const LeaderBoardList& datas) { GC()->GameOver(isComplete, datas); }
void A::LevelCompleted() { GC()->LevelCompleted(); }
void A::LevelCompleted(const LeaderBoardList& datas) { GC()->LevelCompleted(datas); }
void A::Replay(float time) { GameController::Links().Replay(time); }

void A::Vibrate(int64_t ms) { Vibration::Vibrate(ms); }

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

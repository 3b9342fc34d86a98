// A: the static accessors every part of the game reaches from anywhere.
//
//   A::IsPlaying() … (the game-state predicates of MB), A::IsDown(), A::MP(), A::DT()
//   A::G(), A::SetG(g)           the physics gravity
//   A::GC()                      the game controller (Singleton<T>::Instance: never null)
//   A::CM(), A::LS(), A::ES()    the camera rig, the level spawner, the environment spawner
//   A::CC(), A::GS()             the canvas controller (screens), the settings panel
//   A::Names                     the rival name pool (core/names.h)
//   A::Cam()                     the main camera (nullptr when the scene has none)
//   A::FollowType()              the game controller's name-tag mode
//   A::Player()                  the player fighter (nullptr when the scene has none), looked up
//                                again whenever the cached one is gone
//   A::BS(), A::Characters()     the bot spawner and its fighter list
//   A::GameOver(isComplete), A::LevelCompleted(), A::Replay(time)   the result operations
//   A::Vibrate(ms), A::Vibrate(Vib::Heavy)    device feedback (the named kinds obey the
//                                             player's vibration switch)
//   A::Start(n)                  offset of the first of n items centred on 0 at unit spacing
//   A::Shuffle …, A::RoadCreateDatas …, A::TexGetTiles …, A::TimeStr, A::Format
//                                the utility library's list, road, texture and text helpers,
//                                inherited from AList, ARoad, ATex and AText
//
// Every accessor is defined in core/a.cpp. Those of components above core (A::CM(), A::CC(),
// A::LS(), A::BS(), A::Characters(), A::Player()) read a Locator slot (core/locator.h), which
// the component fills when it is enabled and whose look-up its own file provides, so that this
// header and a.cpp name the types without depending on them. A caller includes the returned
// component's header to use it.
//
// Depends on: core/game_controller.h, core/mb.h, core/names.h, core/env_spawner.h,
// core/game_settings.h, core/locator.h, platform/camera.h, platform/physics/physics.h,
// platform/vibration.h.
#pragma once

#include "core/follow_type.h"
#include "core/game_links.h"
#include "core/mb.h"
#include "core/names.h"
#include "util/AList.h"
#include "util/ARoad.h"
#include "util/ATex.h"
#include "util/AText.h"

#include <cstdint>
#include <vector>

namespace nb {

class GameController;
class AdManager;
class CameraController;
class CanvasController;
class GameSettings;
class EnvSpawner;
class LevelSpawner;
class BotSpawner;
class Camera;
class Character;
class Player;

// Named feedback kinds for A::Vibrate.
enum class Vib : int32_t { Success = 0, Warning = 1, Error = 2, Light = 3, Medium = 4, Heavy = 5 };

struct A : AList, ARoad, ATex, AText {
    // ---- game state, pointer and time (as MB)
    static bool IsStarting() { return MB::IsStarting(); }
    static bool IsPlaying() { return MB::IsPlaying(); }
    static bool IsPause() { return MB::IsPause(); }
    static bool IsLevelCompleted() { return MB::IsLevelCompleted(); }
    static bool IsGameOver() { return MB::IsGameOver(); }
    static bool IsSettings() { return MB::IsSettings(); }
    static bool IsShifting() { return MB::IsShifting(); }
    static bool IsClick() { return MB::IsClick(); }
    static bool IsDown() { return MB::IsDown(); }
    static bool IsUp() { return MB::IsUp(); }
    static Vec3 MP() { return MB::MP(); }
    static float DT() { return MB::DT(); }
    static Vec3 G();
    static void SetG(Vec3 gravity);

    // ---- single instances
    static GameController* GC();
    static AdManager* AD();
    static CameraController* CM();
    static CanvasController* CC();
    static GameSettings* GS();
    static LevelSpawner* LS();
    static EnvSpawner* ES();
    static BotSpawner* BS();
    static Camera* Cam();
    static nb::FollowType FollowType();
    static nb::Player* Player();
    static std::vector<Ref<Character>>& Characters();

    // ---- results
    static void GameOver(bool isComplete);
    static void GameOver(bool isComplete, const LeaderBoardList& datas);
    static void LevelCompleted();
    static void LevelCompleted(const LeaderBoardList& datas);
    static void Replay(float time); // the scene reloads `time` seconds later

    // ---- editor-only operations: nothing to do while the game runs
    static void SetGameViewScale() {}
    static void SaveOpenScenes() {}
    static void PlayerSettingsChange() {}

    // ---- device feedback
    static void Vibrate(int64_t ms); // always
    static void Vibrate(Vib v);      // only while GameController::IsVibration

    // ---- helpers
    static inline const std::vector<std::string>& Names = NamePool();
    static float Start(int n) { return (1 - n) * 0.5f; }
};

} // namespace nb

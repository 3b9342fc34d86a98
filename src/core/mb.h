// MB: the behaviour base of the game's components.
//
// Shortcuts every component shares, all read at the moment of the call (nothing is cached):
//   IsStarting() … IsShifting()     GameController::State compared with one GameState
//   IsClick() IsDown() IsUp() MP()  the primary pointer: held, went down / up this frame,
//                                   position in pixels (y up, z = 0)
//   DT()                            the last frame's duration, scaled
//   IsPlayerTurn()                  the turn manager's turn is playerTurn (defined with the turn
//                                   manager, core/turn_manager.cpp)
//   go() tf()                       the component's own scene object and placement
//   rb()                            the rigid body on the own object (nullptr when none), looked
//                                   up again whenever the cached one is gone
//
// Depends on: platform/component.h, platform/physics/rigidbody.h, platform/engine.h,
// platform/input.h, core/game_state.h.
#pragma once

#include "core/game_state.h"
#include "platform/component.h"
#include "platform/physics/rigidbody.h"
#include "platform/values.h"

namespace nb {

class MB : public Behaviour {
  public:
    // For subclasses that track the pointer between frames.
    Vec3 mp;

    static bool IsStarting();
    static bool IsPlaying();
    static bool IsPause();
    static bool IsLevelCompleted();
    static bool IsGameOver();
    static bool IsSettings();
    static bool IsShifting();

    static bool IsClick();
    static bool IsDown();
    static bool IsUp();
    static Vec3 MP();
    static float DT();
    static bool IsPlayerTurn();

    SceneObject* go() const { return sceneObject(); }
    Transform* tf() const { return transform(); }
    Rigidbody* rb();

  protected:
    MB() = default;
    MB(const MB& other) : Behaviour(other), mp(other.mp) {}
    MB& operator=(const MB&) { return *this; }

  private:
    Ref<Rigidbody> _rb;
};

} // namespace nb

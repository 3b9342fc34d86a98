// MathCompiler: the equation challenge that stands before each of the player's attacks.
//
//   compiler->StopAdded();   // start: power 15, draw the action, place the next equation
//   compiler->MakeFight();   // the right block has settled: stop and fire the action
//
// While enabled it hears the board's challenge requests: Board::RequestChallenge() starts a
// challenge (StopAdded) and Board::PauseChallenge() stops the drain (isStop = false).
//
// While `isStop` is true the power drains by the scaled frame time down to 2 and is announced
// every frame through the scene's Board as its whole part (truncated): 14 during the first
// second, reaching 2 after 12 s. In calm mode (GameController::IsCalm, core/calm_mode.h) it
// drains at a quarter of that speed and stops at 8. Each right answer (MakeFight) reports how
// long it took since its challenge started to the level's record (core/progress.h). The action is drawn by the weights of the action records
// (core/gem_type.h): Punch, Kick, Protect or Sword, each 1/4, except that Protect, which may not
// be offered twice in a row, is drawn again after Protect.
//
// Equations: on levels 1 and 2 (the stored Data::Level, or a practice round's level,
// core/practice_round.h) the templates come in order from `curLevel` up to 14, then at random
// among 0..15; from level 3 on each one is drawn from all of `allLevels`. The same template never
// comes twice in a row while those it is drawn from hold another: a draw that repeats the one
// placed last is drawn again (the ordered run goes on to its next). A placed equation
// stands at cameraTf + (-1.4, 1.525, -21.5) in world space, parented to cameraTf; it removes
// itself after its correct answer. `allLevels` needs at least 16 templates; an index past its
// end is a designer error (std::out_of_range).
//
// With `levelSeed` set (the scene sets it to the level's seed, challenge/level_code.h), each
// challenge first reseeds the shared generator with the seed and its number in the level, so
// the n-th challenge of a level draws the same action and equation however the fights before it
// went. Unset (the default), the draws simply go on from the generator.
//
// Depends on: core/mb.h, core/board.h, core/gem_type.h, core/practice_round.h, core/calm_mode.h,
// core/game_controller.h, core/progress.h, platform/random.h, platform/resources.h, util/Rnd.h.
#pragma once

#include "core/gem_type.h"
#include "core/mb.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace nb {

class Board;

class MathCompiler : public MB {
  public:
    static constexpr float kStartPower = 15;
    static constexpr float kMinPower = 2;
    // Where an equation is placed: cameraTf's world position plus this (world space).
    static constexpr Vec3 kEquationOffset{-1.4f, 1.525f, -21.5f};

    // ---- scene settings
    Ref<Transform> cameraTf;
    std::vector<Ref<SceneObject>> allLevels;
    int curLevel = 0;
    std::optional<uint32_t> levelSeed;

    // ---- challenge state
    bool isStop = false; // true while a challenge runs
    float curPower = 0;
    GemType curGem = GemType::Punch;

    void StopAdded();
    void MakeFight();
    void LosePower();
    void AssignGem();
    void InsLevel();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;

  private:
    void PausePower() { isStop = false; }
    SceneObject* NextTemplate(); // by the order rules above, moving curLevel on

    Ref<Board> board;
    uint32_t challenges = 0; // started in this level
    float startedAt_ = 0;    // the scaled clock at StopAdded
    Ref<SceneObject> asked_; // the template placed last
};

} // namespace nb

/*
 * Runs the equation challenge, with isStop true while its power drains. A request on the board's
 * event leads to StopAdded, which resets the power, draws an action and places an equation;
 * OnFrame then lowers the power and announces it until PausePower or MakeFight clears the flag.
 * MakeFight fires with the action and power held at that moment.
 */
#include "challenge/math_compiler.h"

#include "core/board.h"
#include "core/calm_mode.h"
#include "core/game_controller.h"
#include "core/practice_round.h"
#include "core/progress.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "util/Rnd.h"

#include <algorithm>

namespace nb {

namespace {
constexpr int kLastOrderedLevel = 14;
constexpr int kRandomAfterOrder = 16; // templates drawn from once the ordered run is over
} // namespace

void MathCompiler::OnEnable() {
    Board::OnChallengeRequested.Subscribe(this, &MathCompiler::StopAdded);
    Board::OnChallengePaused.Subscribe(this, &MathCompiler::PausePower);
}

void MathCompiler::OnDisable() {
    Board::OnChallengeRequested.Unsubscribe(this, &MathCompiler::StopAdded);
    Board::OnChallengePaused.Unsubscribe(this, &MathCompiler::PausePower);
}

void MathCompiler::OnStart() { board = FindObjectOfType<Board>(); }

void MathCompiler::OnFrame() {
    if (!isStop) return;
    curPower = CalmMode::Drained(curPower, DT(), kMinPower, kStartPower, GameController::IsCalm);
    LosePower();
}

void MathCompiler::LosePower() {
    if (board) board->GemPower(curGem, int(curPower));
}

void MathCompiler::StopAdded() {
    ++challenges;
    // Has to precede AssignGem and InsLevel, whose draws it fixes. The count was raised just
    // above, so with seed 7 the first challenge puts 7 in the high half and 1 in the low.
    if (levelSeed) Random::InitState(uint64_t(*levelSeed) << 32 | challenges);
    curPower = kStartPower;
    isStop = true;
    startedAt_ = Time::time();
    AssignGem();
    InsLevel();
}

void MathCompiler::AssignGem() {
    for (;;) {
        const GemAction& offer = GemAction::Offered(Rnd::Rng(0, GemAction::OfferWeights()));
        // Only a kind with offeredTwice set may follow itself; another repeat goes back for a new
        // draw.
        if (!offer.offeredTwice && offer.type == curGem) continue;
        curGem = offer.type;
        return;
    }
}

SceneObject* MathCompiler::NextTemplate() {
    if (PracticeRound::LevelInPlay() > 2) {
        curLevel = Rnd::Rng(0, int(allLevels.size()));
        return allLevels.at(curLevel).get();
    }
    SceneObject* next = allLevels.at(curLevel).get();
    // curLevel holds the index for the next call: handing out 13 leaves 14, and handing out 14
    // leaves a draw from 0 to 15.
    curLevel = curLevel < kLastOrderedLevel ? curLevel + 1 : Rnd::Rng(0, kRandomAfterOrder);
    return next;
}

void MathCompiler::InsLevel() {
    SceneObject* original = NextTemplate();
    // What the draws reach from here: every template from level 3, else the first 16.
    const size_t reach = PracticeRound::LevelInPlay() > 2
                             ? allLevels.size()
                             : std::min(allLevels.size(), size_t(kRandomAfterOrder));
    // With no second template within reach the loop below could not end, so a lone template is
    // allowed to repeat.
    const bool another = std::any_of(allLevels.begin(), allLevels.begin() + long(reach),
                                     [&](const Ref<SceneObject>& t) { return t.get() != asked_.get(); });
    while (another && original == asked_.get())
        original = NextTemplate();
    asked_ = original;
    SceneObject* equation = Instantiate(original);
    const Vec3 origin = cameraTf ? cameraTf->position() : Vec3::zero;
    equation->transform()->SetPosition(origin + kEquationOffset);
    if (cameraTf) equation->transform()->SetParent(cameraTf.get(), true);
}

void MathCompiler::MakeFight() {
    isStop = false;
    Progress::Answered(Time::time() - startedAt_);
    if (board) board->FightActioon(curGem, int(curPower));
}

} // namespace nb

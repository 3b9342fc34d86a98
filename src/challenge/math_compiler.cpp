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
        if (!offer.offeredTwice && offer.type == curGem) continue;
        curGem = offer.type;
        return;
    }
}

void MathCompiler::InsLevel() {
    SceneObject* original = nullptr;
    if (PracticeRound::LevelInPlay() > 2) {
        curLevel = Rnd::Rng(0, int(allLevels.size()));
        original = allLevels.at(curLevel).get();
    } else {
        original = allLevels.at(curLevel).get();
        curLevel = curLevel < kLastOrderedLevel ? curLevel + 1 : Rnd::Rng(0, kRandomAfterOrder);
    }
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

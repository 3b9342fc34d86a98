/*
 * Carries one run from loading the stored values to storing its result. OnStart fills the static
 * values and then shows them through GameLinks, Play opens the fight, and GameOver or
 * LevelCompleted closes it. Both closing overloads act only while Playing, so whichever comes
 * first settles the result. VarTimeSet stands apart from this path: it starts a routine that
 * assigns one field after a delay.
 */
#include "core/game_controller.h"

#include "core/calm_mode.h"
#include "core/extension_data.h"
#include "core/level_number.h"
#include "core/practice_round.h"
#include "core/progress.h"
#include "core/type_cast.h"
#include "core/var_time.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render/window_icon.h"
#include "platform/ui/ui_system.h"

namespace nb {

namespace {
// A function-local static is built at the first call, so links can be installed even during static
// initialisation, and the slot holds the base class until then.
std::shared_ptr<GameLinks>& LinksSlot() {
    static std::shared_ptr<GameLinks> links = std::make_shared<GameLinks>();
    return links;
}

Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// A damaged colour text must not stop the game at its start: the designer's colour stands in.
Color StoredPlayerColor(Color fallback) {
    // With nothing stored the fallback is returned before any parsing, so a first run logs no
    // warning.
    if (!Prefs::HasKey(DataName(Data::PlayerColor))) return fallback;
    try {
        return ExtensionTypeCast::Col(Data::PlayerColor);
    } catch (const FormatError& e) {
        Log::Warning(std::string("GameController: the stored PlayerColor does not parse (") + e.what() +
                     "); the default colour is used");
        return fallback;
    }
}

// The first run loads the game values every other component's first run reads.
const bool kRunsFirst = (Engine::SetExecutionOrder<GameController>(GameController::kExecutionOrder), true);
} // namespace

std::vector<Color> GameController::DefaultBotCols() {
    return {Rgb(233, 30, 99),  Rgb(156, 39, 176),  Rgb(103, 58, 183), Rgb(63, 81, 181), Rgb(33, 150, 243),
            Rgb(3, 169, 244),  Rgb(0, 188, 212),   Rgb(0, 150, 136),  Rgb(76, 175, 80), Rgb(139, 195, 74),
            Rgb(205, 220, 57), Rgb(255, 235, 59),  Rgb(255, 193, 7),  Rgb(255, 152, 0), Rgb(255, 87, 34),
            Rgb(121, 85, 72),  Rgb(158, 158, 158), Rgb(96, 125, 139)};
}

float GameController::Best() { return ExtensionTypeCast::F(Data::Best); }
bool GameController::IsWin() { return ExtensionTypeCast::B(Data::IsWin); }

// Null puts the base class back, which lets Links() dereference without a check. A reference taken
// from Links() earlier may dangle after this call, so take a new one.
void GameController::SetLinks(std::shared_ptr<GameLinks> links) {
    LinksSlot() = links ? std::move(links) : std::make_shared<GameLinks>();
}
GameLinks& GameController::Links() { return *LinksSlot(); }

// ------------------------------------------------------------------------------- lifecycle
void GameController::OnCreate() { Time::SetTargetFrameRate(60); }

void GameController::OnStart() {
    using TC = ExtensionTypeCast;
    State = GameState::Starting;
    GameTime = gameTime;

    // Only numbers are read here; none of them can fail on a damaged store.
    const bool practice = PracticeRound::Active();
    // Outside practice the score carries over from level to level: a win at 340 stores 340 and the
    // next level starts there, while a game over stores 0.
    Score = practice ? 0 : TC::F(Data::Score);
    Coin = TC::I(Data::Coin);
    Diamond = TC::I(Data::Diamond);
    Level = practice ? PracticeRound::Played().level : TC::I(Data::Level);
    IsVibration = TC::B(Data::IsVibration);
    IsSound = TC::B(Data::IsSound);
    IsMusic = TC::B(Data::IsMusic);
    // The || binds tighter than the ?:, so CalmMode::requested can switch calm mode on for a
    // stored level but not for a practice round.
    IsCalm = practice ? PracticeRound::Played().calm : TC::B(Data::IsCalm) || CalmMode::requested;
    PlayerColor = StoredPlayerColor(playerCol);
    PlayerSkinIdx = TC::I(Data::PlayerSkinIdx);
    Kills = 0;
    WrongDrops = 0;
    Life = 1;

    GameLinks& links = Links();
    links.HudScore(Score);
    links.HudBest(Best());
    links.HudCoin(Coin);
    links.HudDiamond(Diamond);
    links.HudKills(Kills);
    links.HudLife(Life);
    links.HudLevelBar(Level, 0, 0, "", 1);
    links.InstantiateBots(6);
    links.SetDatas();
    Progress::StartLevel();

    if (icon) WindowIcon::Set(icon);
}

// Each test reads State anew, so a tap that starts play can also tick the level's clock in the
// same frame.
void GameController::OnFrame() {
    if (State == GameState::Starting && !isStartButton && IsDown()) Play();
    // A press on a button while paused is that button's (SETTINGS opens its panel over the pause).
    if (State == GameState::Pause && !isPauseButton && IsDown() &&
        !UiSystem::WidgetAt(Input::pointerPosition()))
        Links().Resume(0);
    if (State == GameState::Playing) Progress::Tick(DT());
}

void GameController::OnQuit() {
    Time::SetTimeScale(1);
    ExtensionData::Set(Data::Score, 0.0f);
}

// ------------------------------------------------------------------------------- play and results
void GameController::Play() {
    // Set before the event, so OnGamePlay handlers already see Playing.
    State = GameState::Playing;
    Links().ShowHud();
    OnGamePlay(this, GameEventArgs{});
}

void GameController::GameOver(bool isComplete) {
    GameOver(isComplete, Links().GetDatas());
    OnGameOver(this, GameEventArgs{});
}

void GameController::GameOver(bool isComplete, const LeaderBoardList& datas) {
    if (State != GameState::Playing) return;
    GameLinks& links = Links();
    links.RemoveNames();
    State = GameState::GameOver;
    if (PracticeRound::Active()) {
        links.GameOver(gameOverWaitTime, Score, Best(), Level, datas, isComplete);
        return;
    }
    ExtensionData::Set(Data::IsWin, false);
    ExtensionData::Set(Data::Score, 0.0f);
    // Only a strictly higher score counts. With a best of 500 and a score of 620, 620 is stored;
    // then isNewBest picks the NewBest screen, and without it the GameOver screen below reads 620
    // back through Best().
    if (Best() < Score) {
        ExtensionData::Raise(Data::Best, Score);
        if (isNewBest) {
            links.NewBest(gameOverWaitTime, Score, Level, datas);
            return;
        }
    }
    links.GameOver(gameOverWaitTime, Score, Best(), Level, datas, isComplete);
}

void GameController::LevelCompleted() {
    LevelCompleted(Links().GetDatas());
    OnLevelCompleted(this, GameEventArgs{});
}

void GameController::LevelCompleted(const LeaderBoardList& datas) {
    if (State != GameState::Playing) return;
    State = GameState::LevelCompleted;
    Progress::CompleteLevel(); // its bonus counts in the stored score
    if (!PracticeRound::Active()) {
        ExtensionData::Set(Data::IsWin, true);
        ExtensionData::Set(Data::Score, Score);
        ExtensionData::Raise(Data::Level, NextLevel(Level)); // the last level stays the last
    }
    // Level still holds the level just won; the raised number is picked up by the next OnStart.
    Links().LevelCompleted(levelCompletedWaitTime, Level, datas);
}

// ------------------------------------------------------------------------------- delayed assignment
void GameController::VarTimeSet(Object* obj, const std::string& name, const Boxed& value, float time) {
    if (!obj) throw NullError("VarTimeSet: no object given for the field " + name);
    const VarTimeField* field = VarTimeFields::Find(*obj, name);
    if (!field)
        throw UsageError("VarTimeSet: the object has no VarTime field " + name +
                         "; register it with VarTimeFields::Add");
    // The Ref lets the routine notice that the object went away during the wait, and the value is
    // copied because the caller's reference may be gone by then.
    StartRoutine(VarTimeRoutine(Ref<Object>(obj), field, value, time));
}

// The latest call on a field wins, since each call renews the stamp. With time 2, calls at 10 and
// 11 wake at about 12 and 13: the first finds stamp 11, and 12 is less than 13, so it drops its
// value; the second assigns.
Routine GameController::VarTimeRoutine(Ref<Object> target, const VarTimeField* field, Boxed value,
                                       float time) {
    field->restamp(*target, Time::time());
    // The extra millisecond puts the wake-up past stamp + time, which helps keep rounding from
    // failing the test below when no later call came.
    co_await Seconds{time + 0.001f};
    if (!target) co_return;
    if (Time::time() >= field->stamp(*target) + time) field->assign(*target, value, Time::time());
}

} // namespace nb

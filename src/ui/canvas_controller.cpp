/*
 * Switches between the menu, HUD, pause and result screens, and passes game values on to the HUD
 * widgets. Result, pause and replay requests start routines that wait the given time first, so the
 * caller carries on at once. A replay reloads the scene, and playOnLoad_ tells the next OnStart
 * whether to open the menu or start playing. Game code reaches the current controller through the
 * CanvasLinks functions at the end. Widgets and screens that are not assigned are skipped.
 */
#include "ui/canvas_controller.h"

#include "challenge/challenge_code.h"
#include "challenge/level_code.h"
#include "combat/leader_board_data.h"
#include "core/a.h"
#include "core/extension_data.h"
#include "core/game_controller.h"
#include "core/locator.h"
#include "core/practice_round.h"
#include "core/progress.h"
#include "core/sound.h"
#include "core/type_cast.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "ui/format_txt.h"
#include "ui/game_over.h"
#include "ui/hud_time.h"
#include "ui/leader_board.h"
#include "ui/level_bar.h"
#include "ui/level_completed.h"
#include "ui/new_best.h"

#include <optional>
#include <utility>

namespace nb {

namespace {
// The constant exists for its initializer, which hands Instance to the locator during static
// initialization.
const bool kCanvasControllerLocated = Locator<CanvasController>::Provide(&CanvasController::Instance);
} // namespace

// Runs again for the controller of a reloaded scene, which thereby registers itself in place of
// the earlier one.
void CanvasController::OnEnable() { Locator<CanvasController>::Set(this); }

// ------------------------------------------------------------------------------- show and hide
void CanvasController::Show(SceneObject* a) {
    if (a) a->SetActive(true);
}
void CanvasController::Hide(SceneObject* a) {
    if (a) a->SetActive(false);
}
// Switches the whole object the component sits on, so its children and sibling components appear
// or vanish with it.
void CanvasController::Show(Component* a) {
    if (a) a->sceneObject()->SetActive(true);
}
void CanvasController::Hide(Component* a) {
    if (a) a->sceneObject()->SetActive(false);
}

void CanvasController::OnStart() {
    // Reads and clears the request in one step, so one ReplayAndPlay() starts one game and a later
    // Menu() finds the flag false.
    const bool playAtOnce = std::exchange(playOnLoad_, false);
    // The menu does not flash up for one frame, nor offer its Play button meanwhile.
    if (playAtOnce) {
        Hide(menu.get());
        StartRoutine(PlayAtOnce());
    } else {
        Show(menu.get());
    }
    Hide(hud.get());
    Hide(gameOverComplete.get());
    Hide(gameOverUnCompleted.get());
    Hide(newBest.get());
    Hide(levelCompleted.get());
    Hide(pause.get());
    ReadPlayerName();
}

void CanvasController::ReadPlayerName() {
    SceneObject* field = SceneObject::Find("PlayerName");
    if (!field) return;
    playerNameInp_ = field->GetComponent<InputField>();
    // Without a usable field the stored name is not loaded here, and Play() goes on with whatever
    // GameController::PlayerName holds.
    if (!playerNameInp_) return;
    GameController::PlayerName = ExtensionTypeCast::Str(Data::PlayerName);
    playerNameInp_->SetText(GameController::PlayerName);
}

// ------------------------------------------------------------------------------- HUD
void CanvasController::FtData(FormatTxt* txt, float data) {
    // The whole-number counters come through here as float too, which is exact up to 16,777,216;
    // larger values may be rounded.
    if (txt) txt->Data(data);
}
void CanvasController::HudScore(float score) { FtData(hudScore.get(), score); }
void CanvasController::HudBest(float best) { FtData(hudBest.get(), best); }
void CanvasController::HudCoin(int coin) { FtData(hudCoin.get(), float(coin)); }
void CanvasController::HudDiamond(int diamond) { FtData(hudDiamond.get(), float(diamond)); }
void CanvasController::HudKills(int kills) { FtData(hudKills.get(), float(kills)); }
void CanvasController::HudLife(int life) { FtData(hudLife.get(), float(life)); }

void CanvasController::HudTime(float time) {
    if (hudTime) hudTime->Data(time);
}

void CanvasController::HudLevelBar(int level, float progressScore, float progressBest,
                                   const std::string& progressText, int stage) {
    if (hudLevelBar) hudLevelBar->Data(level, progressScore, progressBest, progressText, stage);
}

void CanvasController::HudLeaderBoard(const LeaderBoardList& datas) {
    if (hudLeaderBoard) hudLeaderBoard->Data(datas);
}

void CanvasController::ShowHud() {
    Hide(menu.get());
    Show(hud.get());
}

// ------------------------------------------------------------------------------- play
void CanvasController::Play() {
    // The typed name has to reach GameController first, since the saving and the leader board
    // below both read it from there. Without an input field the current name is kept.
    if (playerNameInp_) GameController::PlayerName = playerNameInp_->text();
    ExtensionData::Set(Data::PlayerName, GameController::PlayerName);
    LeaderBoardData::SetPlayerData(GameController::PlayerName);
    HudLeaderBoard(LeaderBoardData::GetDatas()); // the typed name, on the HUD at once
    A::GC()->Play();
}

// ------------------------------------------------------------------------------- result screens
namespace {
// Takes the rows by value because the result screens open after a delay: they show the standings
// as they were at the call, even if the originals change or go away meanwhile. Null entries are
// dropped, so the list may come out shorter.
std::vector<LeaderBoardData> Copies(const LeaderBoardList& datas) {
    std::vector<LeaderBoardData> rows;
    for (const LeaderBoardData* row : datas)
        if (row) rows.push_back(*row);
    return rows;
}
// The pointers lead into rows itself, so they hold only while that vector lives and is not
// resized.
LeaderBoardList Pointers(std::vector<LeaderBoardData>& rows) {
    LeaderBoardList datas;
    for (LeaderBoardData& row : rows)
        datas.push_back(&row);
    return datas;
}
} // namespace

void CanvasController::GameOver(float time, float score, float best, int level, const LeaderBoardList& datas,
                                bool isComplete) {
    StartRoutine(GameOverRoutine(time, score, best, level, Copies(datas), isComplete));
}
void CanvasController::NewBest(float time, float score, int level, const LeaderBoardList& datas) {
    StartRoutine(NewBestRoutine(time, score, level, Copies(datas)));
}
void CanvasController::LevelCompleted(float time, int level, const LeaderBoardList& datas) {
    StartRoutine(LevelCompletedRoutine(time, level, Copies(datas)));
}

// The rows are a by-value parameter so that they live in the coroutine's own frame; a reference to
// the caller's temporary would dangle after the first wait.
Routine CanvasController::GameOverRoutine(float time, float score, float best, int level,
                                          std::vector<LeaderBoardData> rows, bool isComplete) {
    co_await Seconds{time};
    // The nb:: is needed because inside this class the plain name GameOver means the method.
    nb::GameOver* screen = (isComplete ? gameOverComplete : gameOverUnCompleted).get();
    // Checked before the HUD is hidden, so a missing screen leaves the HUD up and plays no sound.
    if (!screen) co_return;
    Hide(hud.get());
    Show(screen);
    screen->Data(score, best, level, Pointers(rows));
    Sound::Play(Cue::GameOver);
    A::Vibrate(Vib::Error);
}

Routine CanvasController::NewBestRoutine(float time, float score, int level,
                                         std::vector<LeaderBoardData> rows) {
    co_await Seconds{time};
    if (!newBest) co_return;
    Hide(hud.get());
    Show(newBest.get());
    newBest->Data(score, level, Pointers(rows));
    Sound::Play(Cue::NewBest);
    A::Vibrate(Vib::Success);
}

Routine CanvasController::LevelCompletedRoutine(float time, int level, std::vector<LeaderBoardData> rows) {
    co_await Seconds{time};
    if (!levelCompleted) co_return;
    Hide(hud.get());
    Show(levelCompleted.get());
    levelCompleted->Data(level, Pointers(rows));
    // Unlike the rows, the record and the score are read after the wait, so they are the values at
    // the moment the screen opens.
    levelCompleted->CountUp(Progress::Record(), GameController::Score);
    Sound::Play(Cue::LevelComplete);
    A::Vibrate(Vib::Success);
}

// ------------------------------------------------------------------------------- pause, resume, replay
void CanvasController::Pause(float time) { StartRoutine(PauseRoutine(time)); }
void CanvasController::Resume(float time) { StartRoutine(ResumeRoutine(time)); }
void CanvasController::Replay(float time) { StartRoutine(ReplayRoutine(time)); }

Routine CanvasController::PauseRoutine(float time) {
    co_await Seconds{time};
    // Remembering Pause as the state to restore would leave the game paused after a resume.
    if (!pause || GameController::State == GameState::Pause) co_return;
    Show(pause.get());
    Time::SetTimeScale(0);
    // Must be saved before State is overwritten below, as ResumeRoutine puts it back: a pause
    // taken during Starting returns to Starting.
    tmpGs_ = GameController::State;
    GameController::State = GameState::Pause;
}

Routine CanvasController::ResumeRoutine(float time) {
    co_await Seconds{time};
    if (!pause) co_return;
    Hide(pause.get());
    Time::SetTimeScale(1);
    // Relies on a PauseRoutine having filled tmpGs_ beforehand.
    GameController::State = tmpGs_;
}

void CanvasController::Restart() {
    // In a practice round the current level code is decoded and put to use again before the
    // reload. If it does not decode, this is the same as Next().
    if (PracticeRound::Active())
        if (const std::optional<ChallengeCode> code = DecodeCode(LevelCode::Current()).code) LevelCode::Use(*code);
    ReplayAndPlay();
}

// Leaves playOnLoad_ unset, so the reloaded scene opens on its menu.
void CanvasController::Menu() { Replay(0); }

void CanvasController::Next() { ReplayAndPlay(); }

void CanvasController::ReplayAndPlay() {
    // Has to be set before the load, because the OnStart that follows it consumes the flag.
    playOnLoad_ = true;
    Replay(0);
}

// A frame later, when every component of the new level has had its first run (the player
// fighter has its target).
Routine CanvasController::PlayAtOnce() {
    co_await NextFrame{};
    // If something has already moved the state on during that frame, the game is not started a
    // second time.
    if (GameController::State == GameState::Starting) Play();
}

Routine CanvasController::ReplayRoutine(float time) {
    co_await Seconds{time};
    // A replay can be asked for from the pause screen, where the scale is 0. OnStart does not
    // reset it, so without this line the reloaded scene could stand still.
    Time::SetTimeScale(1);
    SceneManager::LoadScene("Main");
}

// ------------------------------------------------------------------------------- links
void CanvasLinks::HudScore(float score) { CanvasController::Instance()->HudScore(score); }
// These links look the controller up at each call instead of keeping a pointer, so they follow it
// across scene reloads. They need a controller to exist when called.
void CanvasLinks::HudBest(float best) { CanvasController::Instance()->HudBest(best); }
void CanvasLinks::HudCoin(int coin) { CanvasController::Instance()->HudCoin(coin); }
void CanvasLinks::HudDiamond(int diamond) { CanvasController::Instance()->HudDiamond(diamond); }
void CanvasLinks::HudKills(int kills) { CanvasController::Instance()->HudKills(kills); }
void CanvasLinks::HudLife(int life) { CanvasController::Instance()->HudLife(life); }
void CanvasLinks::HudTime(float seconds) { CanvasController::Instance()->HudTime(seconds); }
void CanvasLinks::HudLeaderBoard(const LeaderBoardList& datas) {
    CanvasController::Instance()->HudLeaderBoard(datas);
}
void CanvasLinks::HudLevelBar(int level, float progressScore, float progressBest,
                              const std::string& progressText, int stage) {
    CanvasController::Instance()->HudLevelBar(level, progressScore, progressBest, progressText, stage);
}
void CanvasLinks::ShowHud() { CanvasController::Instance()->ShowHud(); }
void CanvasLinks::Resume(float time) { CanvasController::Instance()->Resume(time); }
void CanvasLinks::NewBest(float time, float score, int level, const LeaderBoardList& datas) {
    CanvasController::Instance()->NewBest(time, score, level, datas);
}
void CanvasLinks::GameOver(float time, float score, float best, int level, const LeaderBoardList& datas,
                           bool isComplete) {
    CanvasController::Instance()->GameOver(time, score, best, level, datas, isComplete);
}
void CanvasLinks::LevelCompleted(float time, int level, const LeaderBoardList& datas) {
    CanvasController::Instance()->LevelCompleted(time, level, datas);
}
void CanvasLinks::Replay(float time) { CanvasController::Instance()->Replay(time); }
// Gets only the key and reads the value from GameController, so that must be up to date before the
// call: with Coin at 12, Data::Coin puts 12 on the HUD. Keys without a counter here, such as
// Data::PlayerName, change nothing.
void CanvasLinks::ValueSaved(Data key) {
    CanvasController* cc = CanvasController::Instance();
    switch (key) {
    case Data::Score:
        return cc->HudScore(GameController::Score);
    case Data::Coin:
        return cc->HudCoin(GameController::Coin);
    case Data::Diamond:
        return cc->HudDiamond(GameController::Diamond);
    default:
        return;
    }
}

} // namespace nb

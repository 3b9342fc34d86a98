// CanvasController: the game's screens — start menu with the name field, HUD, pause panel and
// the result screens — and the play, pause, resume and replay steps behind their buttons.
//
//   CanvasController* cc = CanvasController::Instance();
//   cc->HudScore(12);  cc->HudLevelBar(level, 0, 0, "", 1);      // HUD pushes
//   cc->GameOver(wait, score, best, level, rows, isComplete);    // shown `wait` s later
//   cc->Pause(0);  cc->Resume(0);  cc->Replay(1);  cc->Play();
//
// Every screen and widget reference is optional: a missing one makes its step a no-op.
// First run: menu shown; HUD, result screens and pause panel hidden; the active object named
// "PlayerName" (when there is one with a text input) shows the stored name, which also
// becomes GameController::PlayerName. Play stores the field's text as the player's name, gives
// the player fighter its leaderboard row and starts play.
// Result screens replace the HUD after their wait, showing the rows as they were when asked,
// with their sound cue and vibration; the level-completed screen then counts up the level's
// record (core/progress.h). Play also shows the typed name on the HUD board at once.
// Pause freezes time (scale 0) and enters Pause, remembering the interrupted state, which Resume
// restores; a pause request while the game is already paused is ignored, so a resume never
// restores Pause. Replay loads "Main"
// after its wait. All waits are scaled seconds; a wait of 0 lasts one frame, also at time
// scale 0.
// The ways on from the pause card and the result screens, each a reload of "Main":
//   Restart()   this level again, played at once (a practice round plays its code again)
//   Menu()      the start menu (of the player's own game: a practice round ends)
//   Next()      the level after a won one, played at once
//   ReplayAndPlay()   the reload behind them: the level built anew starts play one frame
//               later, as the Play button does, without showing the start menu
//
// CanvasLinks is the canvas part of GameLinks (core/game_links.h): it forwards the game
// controller's HUD, result and replay requests to the instance (the spawner and leaderboard
// requests stay GameLinks' no-ops). The game stacks the world part on it (combat/world_links.h):
//   GameController::SetLinks(std::make_shared<WithWorldLinks<CanvasLinks>>());
//
// Depends on: core/singleton.h, core/game_controller.h, core/extension_data.h, ui widgets
// (format_txt, hud_time, level_bar, game_over, new_best, level_completed, leader_board),
// core/practice_round.h, challenge/level_code.h, platform/ui/input_field.h,
// platform/scene_manager.h.
#pragma once

#include "combat/leader_board_data.h"
#include "core/game_links.h"
#include "core/game_state.h"
#include "core/run_state.h"
#include "core/singleton.h"
#include "platform/ui/input_field.h"

#include <string>
#include <vector>

namespace nb {

class FormatTxt;
class HudTime;
class LevelBar;
class GameOver;
class NewBest;
class LevelCompleted;
class LeaderBoard;

class CanvasController : public Singleton<CanvasController> {
  public:
    Ref<SceneObject> menu;
    Ref<SceneObject> hud;
    Ref<nb::GameOver> gameOverComplete;
    Ref<nb::GameOver> gameOverUnCompleted;
    Ref<nb::NewBest> newBest;
    Ref<nb::LevelCompleted> levelCompleted;
    Ref<SceneObject> pause;
    Ref<nb::HudTime> hudTime;
    Ref<FormatTxt> hudKills, hudScore, hudBest, hudDiamond, hudCoin, hudLife;
    Ref<LevelBar> hudLevelBar;
    Ref<LeaderBoard> hudLeaderBoard;

    static void Show(SceneObject* a);
    static void Hide(SceneObject* a);
    static void Show(Component* a);
    static void Hide(Component* a);

    void ReadPlayerName();
    void HudScore(float score);
    void HudBest(float best);
    void HudCoin(int coin);
    void HudDiamond(int diamond);
    void HudKills(int kills);
    void HudLife(int life);
    static void FtData(FormatTxt* txt, float data);
    void HudTime(float time);
    void HudLevelBar(int level, float progressScore, float progressBest, const std::string& progressText,
                     int stage);
    void HudLeaderBoard(const LeaderBoardList& datas);
    void ShowHud();

    void GameOver(float time, float score, float best, int level, const LeaderBoardList& datas,
                  bool isComplete);
    void NewBest(float time, float score, int level, const LeaderBoardList& datas);
    void LevelCompleted(float time, int level, const LeaderBoardList& datas);
    void Pause(float time);
    void Resume(float time);
    void Replay(float time);
    void Play();
    void Restart();
    void Menu();
    void Next();
    void ReplayAndPlay();

    GameState tmpGs() const { return tmpGs_; }
    InputField* playerNameInp() const { return playerNameInp_.get(); }

    void OnEnable() override;
    void OnStart() override;

  private:
    // The result routines hold copies of the rows: a fighter may be destroyed during the wait.
    Routine GameOverRoutine(float time, float score, float best, int level, std::vector<LeaderBoardData> rows,
                            bool isComplete);
    Routine NewBestRoutine(float time, float score, int level, std::vector<LeaderBoardData> rows);
    Routine LevelCompletedRoutine(float time, int level, std::vector<LeaderBoardData> rows);
    Routine PauseRoutine(float time);
    Routine ResumeRoutine(float time);
    Routine ReplayRoutine(float time);
    Routine PlayAtOnce();

    GameState tmpGs_ = GameState::Starting;
    Ref<InputField> playerNameInp_;
    static inline bool& playOnLoad_ = RunState::Get().playOnLoad; // the next load starts play at once
};

class CanvasLinks : public GameLinks {
  public:
    void HudScore(float score) override;
    void HudBest(float best) override;
    void HudCoin(int coin) override;
    void HudDiamond(int diamond) override;
    void HudKills(int kills) override;
    void HudLife(int life) override;
    void HudTime(float seconds) override;
    void HudLeaderBoard(const LeaderBoardList& datas) override;
    void HudLevelBar(int level, float progressScore, float progressBest, const std::string& progressText,
                     int stage) override;
    void ShowHud() override;
    void Resume(float time) override;
    void NewBest(float time, float score, int level, const LeaderBoardList& datas) override;
    void GameOver(float time, float score, float best, int level, const LeaderBoardList& datas,
                  bool isComplete) override;
    void LevelCompleted(float time, int level, const LeaderBoardList& datas) override;
    void Replay(float time) override;
    // A saved Score, Coin or Diamond goes to its HUD counter.
    void ValueSaved(Data key) override;
};

} // namespace nb

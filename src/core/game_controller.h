// GameController: the game's state machine, its game-wide values and its result handling.
//
//   GameController::State, Score, Level …   static: shared by the whole process and kept across
//                                           scene reloads until the next first run; they name
//                                           the run's values (core/run_state.h)
//   A::GC()->Play();  GameOver(isComplete);  LevelCompleted();
//   GameController::OnGamePlay += [](GameController*, const GameEventArgs&) { … };
//
// Lifecycle: at creation the frame rate is set to 60. The first run (every scene load) enters
// Starting, loads the counters from the persisted data, pushes them to the HUD, has the level
// spawner place 6 bots and hands out the leaderboard rows. Each frame a tap starts play while
// Starting (unless isStartButton) and resumes while Pause (unless isPauseButton; a press on a
// UI button is left to the button). Game over and level completion act only while Playing and
// store the result; the best score changes only at a game over that beats it. Level completion
// stores the next level, which saturates at kMaxLevel (core/level_number.h). At application
// quit the stored score returns to 0. The stored values it loads are checked on the way in
// (core/extension_data.h): a level outside 1 .. kMaxLevel loads as 1. Of the build identity
// settings only icon is read while the game runs: the first run hands it to the window
// (platform/render/window_icon.h) when it is set.
//
// The level's progress (core/progress.h) starts at the first run, its clock runs each frame
// while Playing, and a won level adds its bonus and coins before the score is stored. IsCalm is
// the stored switch or the run's --calm (core/calm_mode.h). PlayerColor is the stored colour the
// player picked, playerCol until one is stored (a stored text that does not parse logs one
// warning and gives playerCol too).
//
// A practice round (a challenge code's level, core/practice_round.h) plays its own level and
// calm mode with a score from 0, and stores nothing at its end: its game over never counts as
// a new best, and its completion leaves Level, Score, IsWin and Coin as they were.
//
// The other components it drives (screens, spawner, leaderboard) are reached through GameLinks
// (core/game_links.h), installed once with SetLinks. Its callbacks run before those of other
// components (execution order kExecutionOrder); the turn manager and the player fighter, whose
// first runs must follow it in that order, take orders between it and 0.
//
// Depends on: core/singleton.h, core/data.h, core/run_state.h, core/game_links.h, platform/event.h,
// platform/reflection.h, platform/render/texture.h (the identity images) and window_icon.h; the
// persisted data through core/extension_data.h, core/level_number.h, core/progress.h,
// core/practice_round.h,
// core/calm_mode.h; platform/ui/ui_system.h (what a press lands on).
#pragma once

#include "core/data.h"
#include "core/follow_type.h"
#include "core/game_links.h"
#include "core/game_state.h"
#include "core/run_state.h"
#include "core/singleton.h"
#include "platform/event.h"
#include "platform/reflection.h"
#include "platform/render/texture.h"
#include "platform/routine.h"
#include "platform/values.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nb {

struct GameEventArgs {};
struct VarTimeField;

class GameController : public Singleton<GameController> {
  public:
    using GameEvent = Event<GameController*, const GameEventArgs&>;
    static constexpr int kExecutionOrder = -100;

    // ---- game values (process-wide): the run's (core/run_state.h), by their names here
    static inline GameState& State = RunState::Get().state;
    static inline float& Score = RunState::Get().score;
    static inline float& GameTime = RunState::Get().gameTime;
    static inline int& Level = RunState::Get().level;
    static inline int& Diamond = RunState::Get().diamond;
    static inline int& Coin = RunState::Get().coin;
    static inline int& Kills = RunState::Get().kills;
    static inline int& WrongDrops = RunState::Get().wrongDrops;
    static inline int& Life = RunState::Get().life;
    static inline int& PlayerSkinIdx = RunState::Get().playerSkinIdx;
    static inline std::string& PlayerName = RunState::Get().playerName;
    static inline bool& IsVibration = RunState::Get().isVibration;
    static inline bool& IsSound = RunState::Get().isSound;
    static inline bool& IsMusic = RunState::Get().isMusic;
    static inline bool& IsCalm = RunState::Get().isCalm;
    static inline std::string& FactSet = RunState::Get().factSet;
    static inline Color& PlayerColor = RunState::Get().playerColor;
    static inline std::map<Data, Boxed>& Datas = DataRegistry();

    // ---- events (raised with this controller as sender)
    static inline GameEvent OnGamePlay;
    static inline GameEvent OnGameOver;
    static inline GameEvent OnLevelCompleted;

    // ---- designer settings
    bool isStartButton = false;
    bool isNewBest = true;
    bool isPauseButton = false;
    float gameTime = 120;
    float gameOverWaitTime = 0;
    float levelCompletedWaitTime = 0;
    bool isLbhBgColConst = true;
    Color LbhPlayerCol{1, 1, 1, 100 / 255.0f};
    Color LbhBotCol{0, 0, 0, 100 / 255.0f};
    bool isLbgNameUseCol = true;
    Color LbgPlayerCol{1, 1, 1, 100 / 255.0f};
    Color LbgBotCol{0, 0, 0, 0};
    int showFollowLive = 3;
    FollowType followType = FollowType::None;
    bool isNameUppercase = false;
    Color playerCol = kDefaultPlayerColor;
    std::vector<Color> botCols = DefaultBotCols();
    // Build identity: kept with the scene, not read while the game runs, except icon, which
    // becomes the window's icon at the first run.
    std::string companyName = "Quillmoss";
    std::string companyWebSite = "quillmoss.com";
    std::string productName = "Game Name";
    std::string version = "1.0";
    std::shared_ptr<Texture2D> icon;
    std::shared_ptr<Texture2D> iPhoneLaunchScreen;
    std::shared_ptr<Texture2D> iPadLaunchScreen;
    std::string screenshotName;

    static std::vector<Color> DefaultBotCols();

    // The stored best score and last result.
    static float Best();
    static bool IsWin();

    // ---- operations
    void Play();
    void GameOver(bool isComplete);
    void GameOver(bool isComplete, const LeaderBoardList& datas);
    void LevelCompleted();
    void LevelCompleted(const LeaderBoardList& datas);
    void VarTimeSet(Object* obj, const std::string& name, const Boxed& value, float time);
    void OnGameStarted() {}
    void OnPlayStarted() {}
    void OnGameFinished(bool /*isLevelComplete*/) {}

    // The links to the screens, the spawner and the leaderboard (the no-op base when unset).
    static void SetLinks(std::shared_ptr<GameLinks> links);
    static GameLinks& Links();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnQuit() override;

  private:
    Routine VarTimeRoutine(Ref<Object> target, const VarTimeField* field, Boxed value, float time);

    // The game values by name (the settings panel edits them) and the designer settings.
    // clang-format off
    NB_REFLECT(GameController,
        NB_STATIC_FIELD(State) NB_STATIC_FIELD(Score) NB_STATIC_FIELD(GameTime) NB_STATIC_FIELD(Level)
        NB_STATIC_FIELD(Diamond) NB_STATIC_FIELD(Coin) NB_STATIC_FIELD(Kills) NB_STATIC_FIELD(Life)
        NB_STATIC_FIELD(PlayerSkinIdx) NB_STATIC_FIELD(PlayerName) NB_STATIC_FIELD(IsVibration)
        NB_STATIC_FIELD(IsSound) NB_STATIC_FIELD(IsMusic) NB_STATIC_FIELD(FactSet) NB_STATIC_FIELD(IsCalm)
        NB_STATIC_FIELD(PlayerColor)
        NB_FIELD(isStartButton) NB_FIELD(isNewBest) NB_FIELD(isPauseButton) NB_FIELD(gameTime)
        NB_FIELD(gameOverWaitTime) NB_FIELD(levelCompletedWaitTime) NB_FIELD(isLbhBgColConst)
        NB_FIELD(LbhPlayerCol) NB_FIELD(LbhBotCol) NB_FIELD(isLbgNameUseCol) NB_FIELD(LbgPlayerCol)
        NB_FIELD(LbgBotCol) NB_FIELD(showFollowLive) NB_FIELD(followType) NB_FIELD(isNameUppercase)
        NB_FIELD(playerCol))
    // clang-format on
};

} // namespace nb

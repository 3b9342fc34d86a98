// GameLinks: what the game controller asks of the components other folders provide — the
// canvas controller's HUD and result screens, the level spawner and the leaderboard rows.
//
// The game installs one implementation at start-up (GameController::SetLinks) that forwards
// each call to the component it names (A::CC(), A::LS(), the leaderboard's static operations).
// The base class does nothing, so the controller also runs on its own: in tests, or before
// those components exist. Calls arrive in the order the controller's algorithms give.
// ValueSaved comes from the settings panel (core/game_settings.h): a key's game value was just
// saved, and whatever shows it (a HUD counter, the player's row) is to show it at once.
//
// Depends on: nothing but the standard library (leaderboard rows are only passed through).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nb {

enum class Data : int32_t;

struct LeaderBoardData;
// The rows of the fighters in play, in fighter-list order: the rows themselves, not copies.
using LeaderBoardList = std::vector<LeaderBoardData*>;

class GameLinks {
  public:
    virtual ~GameLinks() = default;

    // ---- canvas controller: HUD
    virtual void HudScore(float /*score*/) {}
    virtual void HudBest(float /*best*/) {}
    virtual void HudCoin(int /*coin*/) {}
    virtual void HudDiamond(int /*diamond*/) {}
    virtual void HudKills(int /*kills*/) {}
    virtual void HudLife(int /*life*/) {}
    virtual void HudTime(float /*seconds*/) {}
    // The fighters' rows, shown on the HUD once names are handed out.
    virtual void HudLeaderBoard(const LeaderBoardList& /*datas*/) {}
    virtual void HudLevelBar(int /*level*/, float /*progressScore*/, float /*progressBest*/,
                             const std::string& /*progressText*/, int /*stage*/) {}
    virtual void ShowHud() {}
    virtual void Resume(float /*time*/) {}

    // ---- canvas controller: result screens and reload
    virtual void NewBest(float /*time*/, float /*score*/, int /*level*/, const LeaderBoardList& /*datas*/) {}
    virtual void GameOver(float /*time*/, float /*score*/, float /*best*/, int /*level*/,
                          const LeaderBoardList& /*datas*/, bool /*isComplete*/) {}
    virtual void LevelCompleted(float /*time*/, int /*level*/, const LeaderBoardList& /*datas*/) {}
    virtual void Replay(float /*time*/) {}

    // ---- settings panel
    virtual void ValueSaved(Data /*key*/) {}

    // ---- level spawner
    virtual void InstantiateBots(int /*count*/) {}

    // ---- leaderboard rows (LeaderBoardData's static operations)
    virtual LeaderBoardList GetDatas() { return {}; }
    virtual void SetDatas() {}
    virtual void RemoveNames() {}
};

} // namespace nb

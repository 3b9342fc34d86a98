// LevelSpawner: places the level's row of bots and chooses the level to play (A::LS()).
//
//   A::LS()->InstantiateBots(6);   // copies of random Bots templates at z = 30, 40, … 80
//   int idx = A::LS()->GetLevelIdx();
//
// InstantiateBots(v) copies v templates drawn at random from Bots, each at (0, 0,
// lastBotLocation) with the template's own rotation, as children of the spawner's object, moving
// lastBotLocation on by 10 each time (it is never reset, so a second call continues the row).
// With no templates it logs an error and places nothing.
//
// GetLevelIdx plays the designed levels in order (level n gives n - 1 while there are that many)
// and then a random one stored in Data::LevelIdx: kept after a loss, drawn anew (different from
// the stored one, never the last when nothing is stored) after a win, and also when the stored
// index is not one of the designed levels. The game's level is taken within 1 .. kMaxLevel.
//
// Depends on: core/singleton.h, core/level.h, combat/bot.h (the templates), core/extension_data.h,
// core/game_controller.h, core/level_number.h, util/Rnd.h, platform/resources.h, platform/log.h.
#pragma once

#include "core/level.h"
#include "core/singleton.h"

#include <vector>

namespace nb {

class Bot;

class LevelSpawner : public Singleton<LevelSpawner> {
  public:
    std::vector<Level> levels;  // the designed levels; only their count is used
    std::vector<Ref<Bot>> Bots; // templates to copy from
    float lastBotLocation = 30; // world z of the next bot

    void InstantiateBots(int v);
    void LoadLevel() { InstantiateBots(6); }
    // The bots, then their leaderboard rows and names.
    void Init();
    int GetLevelIdx();

    void OnEnable() override;
};

} // namespace nb

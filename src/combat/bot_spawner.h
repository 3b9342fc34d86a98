// BotSpawner: the fighter list (characters) the leaderboard hands names to, and the maker of
// bots from the template "Main/Bot".
//
//   A::BS()->characters          every Character present when the spawner was created, then
//                                the bots it made
//   A::BS()->Create(pos, euler)  a bot from the template, as a child of the spawner
//
// At creation it loads the template, lists the scene's fighters and makes n bots at the origin.
// A missing template loads as nullptr with a warning, and Create then fails with nb::NullError.
//
// A listed fighter stays in the list after it is destroyed (its handle reads empty): its row is
// kept (KeepRow, from the fighter's destruction), so that the result screens still rank every
// fighter of the level. RowOf gives a listed fighter's own row while it lives, the kept copy
// after; the kept copies stay put while the spawner lives.
//
// Depends on: core/singleton.h, combat/bot.h, combat/leader_board_data.h, platform/resources.h.
#pragma once

#include "combat/leader_board_data.h"
#include "core/singleton.h"

#include <deque>
#include <utility>
#include <vector>

namespace nb {

class Bot;
class Character;

class BotSpawner : public Singleton<BotSpawner> {
  public:
    int n = 0;
    std::vector<Ref<Character>> characters;

    void CreateBots(int count);
    void Create(Vec3 pos, Vec3 rot);

    void KeepRow(const Character& fighter);
    // nullptr for a fighter destroyed before it was listed, or never listed.
    LeaderBoardData* RowOf(const Ref<Character>& fighter);

    void OnCreate() override;
    void OnEnable() override;

  private:
    Ref<Bot> botPf;
    std::deque<std::pair<ObjectId, LeaderBoardData>> goneRows_;
};

} // namespace nb

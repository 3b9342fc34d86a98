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
// Depends on: core/singleton.h, combat/bot.h, platform/resources.h.
#pragma once

#include "core/singleton.h"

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

    void OnCreate() override;

  private:
    Ref<Bot> botPf;
};

} // namespace nb

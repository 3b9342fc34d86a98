/*
 * Fills the fighter list, makes bots from the template, and keeps leaderboard rows readable after
 * a fighter is destroyed. Create and the scene scan append handles; KeepRow copies a listed
 * fighter's row, which RowOf finds by id once the handle reads empty.
 */
#include "combat/bot_spawner.h"

#include "combat/bot.h"
#include "combat/character.h"
#include "core/a.h"
#include "core/locator.h"
#include "platform/resources.h"

namespace nb {

namespace {
const bool kBotSpawnerLocated = Locator<BotSpawner>::Provide(&BotSpawner::Instance);
const bool kFightersLocated =
    Locator<std::vector<Ref<Character>>>::Provide([] { return &BotSpawner::Instance()->characters; });
} // namespace

void BotSpawner::OnCreate() {
    botPf = Resources::Load<Bot>("Main/Bot");
    for (Character* fighter : FindObjectsOfType<Character>())
        characters.push_back(fighter);
    // Must follow the scan above: bots made earlier would be found by it and listed twice, since
    // Create appends each one itself.
    CreateBots(n);
}

void BotSpawner::OnEnable() {
    Locator<BotSpawner>::Set(this);
    Locator<std::vector<Ref<Character>>>::Set(&characters, this);
}

void BotSpawner::CreateBots(int count) {
    for (int i = 0; i < count; ++i)
        Create(Vec3::zero, Vec3::zero);
}

void BotSpawner::KeepRow(const Character& fighter) {
    for (const Ref<Character>& listed : characters)
        if (listed.id() == fighter.id()) {
            goneRows_.emplace_back(fighter.id(), fighter.data);
            return;
        }
}

LeaderBoardData* BotSpawner::RowOf(const Ref<Character>& fighter) {
    if (fighter) return &fighter->data;
    for (auto& [id, row] : goneRows_)
        if (id == fighter.id()) return &row;
    return nullptr;
}

void BotSpawner::Create(Vec3 pos, Vec3 rot) {
    Bot* bot = Instantiate(botPf.get(), pos, Quat::Euler(rot), tf());
    characters.push_back(bot);
}

} // namespace nb

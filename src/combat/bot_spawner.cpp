#include "combat/bot_spawner.h"

#include "combat/bot.h"
#include "platform/resources.h"

namespace nb {

void BotSpawner::OnCreate() {
    botPf = Resources::Load<Bot>("Main/Bot");
    for (Character* fighter : FindObjectsOfType<Character>())
        characters.push_back(fighter);
    CreateBots(n);
}

void BotSpawner::CreateBots(int count) {
    for (int i = 0; i < count; ++i)
        Create(Vec3::zero, Vec3::zero);
}

void BotSpawner::Create(Vec3 pos, Vec3 rot) {
    Bot* bot = Instantiate(botPf.get(), pos, Quat::Euler(rot), tf());
    characters.push_back(bot);
}

} // namespace nb

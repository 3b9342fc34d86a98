#include "combat/level_spawner.h"

#include "combat/bot.h"
#include "combat/leader_board_data.h"
#include "core/a.h"
#include "core/data.h"
#include "core/extension_data.h"
#include "core/game_controller.h"
#include "core/level_number.h"
#include "core/locator.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "util/Rnd.h"

namespace nb {

namespace {
const bool kLevelSpawnerLocated = Locator<LevelSpawner>::Provide(&LevelSpawner::Instance);
constexpr float kBotSpacing = 10;
} // namespace

void LevelSpawner::OnEnable() { Locator<LevelSpawner>::Set(this); }

void LevelSpawner::InstantiateBots(int v) {
    if (v <= 0) return;
    if (Bots.empty()) {
        Log::Error("LevelSpawner: no bot templates in Bots; no bots placed");
        return;
    }
    for (int i = 0; i < v; ++i) {
        // A template that is gone fails in Instantiate (nb::NullError), as a missing template does.
        const Bot* original = Bots[size_t(Rnd::Idx(int(Bots.size())))].get();
        Quat rotation = original ? original->transform()->rotation() : Quat::identity;
        Instantiate(original, Vec3{0, 0, lastBotLocation}, rotation, tf());
        lastBotLocation += kBotSpacing;
    }
}

void LevelSpawner::Init() {
    InstantiateBots(6);
    LeaderBoardData::SetDatas();
}

int LevelSpawner::GetLevelIdx() {
    const int level = ClampLevel(GameController::Level);
    const int n = int(levels.size());
    if (n >= level) return level - 1;
    int idx = ExtensionData::Get<int>(Data::LevelIdx);
    // A stored index past the designed levels (fewer of them now, or damage) is drawn anew.
    if (idx < 0 || idx >= n || GameController::IsWin()) {
        idx = Rnd::Idx(n, idx);
        ExtensionData::Set(Data::LevelIdx, idx);
    }
    return idx;
}

} // namespace nb

/*
 * Deals leaderboard rows out to the fighters in play, collects them again and ranks them. A row
 * reaches its fighter through CreateName, so the name tag changes together with the data. The
 * ranked lists hold pointers to rows: ranking reorders the list and leaves the rows themselves
 * untouched, and whoever holds a list does not own what it points to.
 */
#include "combat/leader_board_data.h"

#include "combat/bot_spawner.h"
#include "combat/character.h"
#include "combat/player.h"
#include "core/a.h"
#include "core/game_controller.h"
#include "core/type_cast.h"

#include <algorithm>

namespace nb {

namespace {
// Every occurrence, left to right; the replacement itself is not searched again.
void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
    size_t at = text.find(key);
    while (at != std::string::npos) {
        text.replace(at, key.size(), value);
        // The search resumes after the inserted value, so a name that itself contains "(name)" is
        // put in once instead of being expanded for ever.
        at = text.find(key, at + value.size());
    }
}

// The player's picked colour may be see-through; a name in it could not be read.
Color Opaque(Color c) {
    c.a = 1;
    return c;
}

std::vector<Character*> FightersInPlay() {
    std::vector<Character*> fighters;
    for (const Ref<Character>& fighter : A::Characters())
        if (fighter) fighters.push_back(fighter.get());
    return fighters;
}
} // namespace

std::string LeaderBoardData::Format(const std::string& format, int place) const {
    std::string text = format;
    ReplaceAll(text, "(name)", name);
    ReplaceAll(text, "(score)", ExtensionTypeCast::Str(score));
    ReplaceAll(text, "(score2)", ExtensionTypeCast::Str(score2));
    ReplaceAll(text, "(place)", std::to_string(place));
    return text;
}

void LeaderBoardData::SetDatas() { HandOut(FightersInPlay(), A::Names, A::GC()->botCols, SetPlayerData); }

void LeaderBoardData::SetPlayerData(const std::string& name) {
    if (Player* player = A::Player())
        player->CreateName(LeaderBoardData(name, 0, 0, true, true, Opaque(GameController::PlayerColor)));
}

void LeaderBoardData::RefreshPlayerRow() {
    Player* player = A::Player();
    if (!player) return;
    // Starting from a copy keeps score2 and the two flags as they were; CreateName then applies
    // name, colour and score in one go.
    LeaderBoardData row = player->data;
    row.name = GameController::PlayerName;
    row.col = Opaque(GameController::PlayerColor);
    row.score = GameController::Score;
    player->CreateName(row);
}

LeaderBoardList LeaderBoardData::GetDatas() {
    LeaderBoardList rows;
    BotSpawner* spawner = A::BS();
    for (const Ref<Character>& fighter : spawner->characters)
        if (LeaderBoardData* row = spawner->RowOf(fighter)) rows.push_back(row);
    return rows;
}

void LeaderBoardData::RemoveNames() {
    for (Character* fighter : FightersInPlay())
        fighter->RemoveName();
}

namespace {
// Strictly greater, as stable_sort needs: equal scores compare false both ways and so keep their
// order.
bool Higher(const LeaderBoardData* a, const LeaderBoardData* b) { return a->score > b->score; }
} // namespace

void LeaderBoardData::Sort(LeaderBoardList& datas) {
    // `live` ends up at the first fallen row, and each side is then sorted alone: scores 5 live, 9
    // fallen, 7 live come out as 7, 5, 9.
    auto live = std::stable_partition(datas.begin(), datas.end(),
                                      [](const LeaderBoardData* row) { return row->isLive; });
    std::stable_sort(datas.begin(), live, Higher);
    std::stable_sort(live, datas.end(), Higher);
}

// A place shared with the player goes to the player.
void LeaderBoardData::Standings(LeaderBoardList& datas) {
    std::stable_sort(datas.begin(), datas.end(), [](const LeaderBoardData* a, const LeaderBoardData* b) {
        return a->score != b->score ? a->score > b->score : a->isPlayer && !b->isPlayer;
    });
}

int LeaderBoardData::PlayerPlace(const LeaderBoardList& datas) {
    // Ranks a copy of the pointers, so the caller's list keeps its order.
    LeaderBoardList rows = datas;
    Standings(rows);
    return PlayerIdx(rows) + 1;
}

int LeaderBoardData::PlayerIdx(const LeaderBoardList& datas) {
    for (size_t i = 0; i < datas.size(); ++i)
        if (datas[i]->isPlayer) return int(i);
    return -1;
}

} // namespace nb

// LeaderBoardData: a fighter's leaderboard row (each Character holds one in `data`), and the
// static operations that hand rows out to the fighters in play and rank them.
//
//   LeaderBoardData::SetDatas();              rivals: distinct random names (A::Names) and colours
//                                             (GameController::botCols); the player: SetPlayerData("")
//   LeaderBoardData::SetPlayerData("Ann");    the live player's row: its name, the player colour
//                                             (GameController::PlayerColor, the picked one,
//                                             made opaque)
//   LeaderBoardData::RefreshPlayerRow();      the live player's row takes the game's PlayerName,
//                                             PlayerColor and Score (the settings were saved)
//   LeaderBoardList rows = LeaderBoardData::GetDatas();   the rows themselves, fighter-list order
//                                             (a kept copy for a fighter destroyed since)
//   LeaderBoardData::Sort(rows);              live rows first, each part by score, highest first,
//                                             ties keep their order
//   LeaderBoardData::Standings(rows);         every row by score, highest first, fallen (not live)
//                                             rows too: a level's table; the player goes first
//                                             among equal scores, the other ties keep their order
//   LeaderBoardData::PlayerPlace(rows)        the player's 1-based place in the standings; 0
//                                             without a player row
//   row.Format("(place). (name)", 2)          "2. Ann"; keys (name) (score) (score2) (place),
//                                             replaced in that order on the growing text
//
// The fighters in play are A::Characters() (the bot spawner's list) and the player is
// A::Player(); the generic HandOut forms take them as arguments so that the rule can be used on
// any list of fighters that have `data`, CreateName(row) and RemoveName().
//
// Depends on: core/game_links.h (LeaderBoardList), platform/values.h, util/Rnd.h; in the source core/a.h,
// core/game_controller.h, core/type_cast.h, util/Rnd.h, combat/character.h, combat/player.h.
#pragma once

#include "core/game_links.h"
#include "platform/values.h"
#include "util/Rnd.h"

#include <functional>
#include <string>
#include <vector>

namespace nb {

struct LeaderBoardData {
    std::string name;
    float score = 0;  // ranking key, higher first
    float score2 = 0; // a second figure for display
    bool isPlayer = false;
    bool isLive = false; // rows that are not live rank last and are not shown
    Color col{0, 0, 0, 0};

    LeaderBoardData() = default;
    LeaderBoardData(std::string name_, float score_, float score2_, bool isPlayer_, bool isLive_, Color col_)
        : name(std::move(name_)), score(score_), score2(score2_), isPlayer(isPlayer_), isLive(isLive_),
          col(col_) {}

    std::string Format(const std::string& format, int place) const;

    // ---- on the fighters in play
    static void SetDatas();
    static void SetPlayerData(const std::string& name);
    static void RefreshPlayerRow();
    static LeaderBoardList GetDatas();
    static void RemoveNames();

    // ---- on a list of rows
    static void Sort(LeaderBoardList& datas);
    static int PlayerIdx(const LeaderBoardList& datas); // -1 when no row is the player's
    static void Standings(LeaderBoardList& datas);
    static int PlayerPlace(const LeaderBoardList& datas);

    // The hand-out rule over any fighters: rivals get a new live row (name i, colour i of the
    // random picks); a fighter whose row is the player's triggers givePlayerRow("") instead.
    template <class Fighter>
    static void HandOut(const std::vector<Fighter*>& fighters, const std::vector<std::string>& namePool,
                        const std::vector<Color>& colPool,
                        const std::function<void(const std::string&)>& givePlayerRow);
};

template <class Fighter>
void LeaderBoardData::HandOut(const std::vector<Fighter*>& fighters, const std::vector<std::string>& namePool,
                              const std::vector<Color>& colPool,
                              const std::function<void(const std::string&)>& givePlayerRow) {
    int n = int(fighters.size());
    std::vector<std::string> names = Rnd::List(namePool, n);
    std::vector<Color> cols = Rnd::List(colPool, n);
    for (size_t i = 0; i < fighters.size(); ++i) {
        Fighter* fighter = fighters[i];
        if (fighter->data.isPlayer)
            givePlayerRow("");
        else
            fighter->CreateName(LeaderBoardData(names[i], 0, 0, false, true, cols[i]));
    }
}

} // namespace nb

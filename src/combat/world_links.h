// WithWorldLinks<Base>: the level spawner's and the leaderboard's part of GameLinks, as a mixin
// over any GameLinks implementation, so the game's one installer can stack it on the screens'
// part:
//
//   GameController::SetLinks(std::make_shared<WithWorldLinks<CanvasLinks>>());
//   GameController::SetLinks(std::make_shared<WorldLinks>());     // without screens (tests)
//
// InstantiateBots goes to A::LS(); GetDatas, SetDatas and RemoveNames to LeaderBoardData's
// static operations; SetDatas then hands the rows to Base's HudLeaderBoard. A saved Score,
// PlayerName or PlayerColor goes into the player's row (LeaderBoardData::RefreshPlayerRow) and the
// HUD board, before Base's ValueSaved. Everything else is Base's.
//
// Depends on: core/game_links.h, core/a.h, combat/level_spawner.h, combat/leader_board_data.h.
#pragma once

#include "combat/leader_board_data.h"
#include "combat/level_spawner.h"
#include "core/a.h"
#include "core/data.h"
#include "core/game_links.h"

#include <type_traits>

namespace nb {

template <class Base = GameLinks> class WithWorldLinks : public Base {
    static_assert(std::is_base_of_v<GameLinks, Base>,
                  "WithWorldLinks<Base>: Base must derive from GameLinks");

  public:
    using Base::Base;

    void InstantiateBots(int count) override { A::LS()->InstantiateBots(count); }
    LeaderBoardList GetDatas() override { return LeaderBoardData::GetDatas(); }
    // Once every fighter has its row, the HUD lists the rival names beside the player's.
    void SetDatas() override {
        LeaderBoardData::SetDatas();
        this->HudLeaderBoard(LeaderBoardData::GetDatas());
    }
    void RemoveNames() override { LeaderBoardData::RemoveNames(); }
    void ValueSaved(Data key) override {
        if (key == Data::Score || key == Data::PlayerName || key == Data::PlayerColor) {
            LeaderBoardData::RefreshPlayerRow();
            this->HudLeaderBoard(LeaderBoardData::GetDatas());
        }
        Base::ValueSaved(key);
    }
};

using WorldLinks = WithWorldLinks<>;

} // namespace nb

// Board: the action event hub between the equation challenge and the player's fighter.
//
//   board->OnGemSelected.Subscribe(this, &Player::OnGemSelected);   // the offer, every frame
//   board->OnblockDestroyed.Subscribe(this, &Player::OnBLockDestroyed); // a fired action
//   board->GemPower(GemType::Kick, 14);      // announce (no record when nobody listens)
//   board->FightActioon(GemType::Kick, 14);  // fire, then the turn becomes Busy
//
// Handlers get (the board, a fresh GemMatchEventArgs). One board per scene, found by type. It
// keeps no state beyond its event lists and does nothing per frame.
//
// Depends on: core/mb.h, combat/gem_match_event_args.h, combat/turn_manager.h, platform/event.h.
#pragma once

#include "combat/gem_match_event_args.h"
#include "core/mb.h"
#include "platform/event.h"

namespace nb {

class Board : public MB {
  public:
    using GemEvent = Event<Board*, const GemMatchEventArgs&>;

    GemEvent OnblockDestroyed;
    GemEvent OnGemSelected;
    Event<Board*, const EventArgs&> OnGemDeselected; // listened to, never raised

    void GemPower(GemType curGem, int curCount);
    void FightActioon(GemType curGem, int curCount);
};

} // namespace nb

// Board: the action event hub between the equation challenge and the fighters.
//
//   board->OnGemSelected.Subscribe(this, &Player::OnGemSelected);   // the offer, every frame
//   board->OnblockDestroyed.Subscribe(this, &Player::OnBLockDestroyed); // a fired action
//   board->GemPower(GemType::Kick, 14);      // announce (no record when nobody listens)
//   board->FightActioon(GemType::Kick, 14);  // fire, then the turn becomes Busy
//
//   Board::RequestChallenge();   // the next challenge: power 15, a new action, a new equation
//   Board::PauseChallenge();     // the power stops draining (the player walks on)
//
// Handlers of the action events get (the board, a fresh GemMatchEventArgs). One board per scene,
// found by type. It keeps no state beyond its event lists and does nothing per frame.
// The two challenge requests are class-wide events, like the game controller's, so the fighters
// and the locomotion ask for them with no board at hand; the scene's equation controller
// (challenge/math_compiler.h) listens to them while it is enabled.
//
// Depends on: core/mb.h, core/gem_match_event_args.h, core/turn_manager.h, platform/event.h.
#pragma once

#include "core/gem_match_event_args.h"
#include "core/mb.h"
#include "platform/event.h"

namespace nb {

class Board : public MB {
  public:
    using GemEvent = Event<Board*, const GemMatchEventArgs&>;

    GemEvent OnblockDestroyed;
    GemEvent OnGemSelected;
    Event<Board*, const EventArgs&> OnGemDeselected; // listened to, never raised

    static inline Event<> OnChallengeRequested;
    static inline Event<> OnChallengePaused;

    void GemPower(GemType curGem, int curCount);
    void FightActioon(GemType curGem, int curCount);

    static void RequestChallenge() { OnChallengeRequested(); }
    static void PauseChallenge() { OnChallengePaused(); }
};

} // namespace nb

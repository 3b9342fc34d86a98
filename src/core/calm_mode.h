// CalmMode: the gentler challenge for players who need time to think ("Calm" in the settings).
//
//   numbrawl --calm                    sets CalmMode::requested: calm for this run, whatever is
//                                      stored (the stored switch is left as it is)
//   GameController::IsCalm             the mode in play: the stored IsCalm or the run's request,
//                                      read at the game controller's first run
//   CalmMode::Drained(power, dt, 2, 15, calm)   the challenge's drain step
//   CalmMode::BotHeal(3 * count, calm)          what a bot's heal gives
//
// Off, the power drains by one per second down to the challenge's floor, exactly as it always
// has (the same float operations). On, it drains at kDrainShare of that speed and stops at
// kFloor, and a bot's heal gives kHealShare of its amount (rounded, halves to even). With the
// drain alone a player who needs 20 s per answer still hits with power 10 instead of 2.
//
// Depends on: util/M.h.
#pragma once

#include "util/M.h"

#include <algorithm>

namespace nb {

struct CalmMode {
    static constexpr float kDrainShare = 0.25f;
    static constexpr float kFloor = 8;
    static constexpr float kHealShare = 0.5f;

    static inline bool requested = false;

    // The power `dt` seconds later, within [min, max] (calm: within [max(min, kFloor), max]).
    static float Drained(float power, float dt, float min, float max, bool calm) {
        if (!calm) return M::Clamp(power - dt, min, max);
        return M::Clamp(power - dt * kDrainShare, std::max(min, kFloor), max);
    }
    static int BotHeal(int amount, bool calm) { return calm ? M::RoundInt(float(amount) * kHealShare) : amount; }
};

} // namespace nb

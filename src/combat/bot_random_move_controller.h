// BotRandomMoveController: a fighter that wanders on its own: it drifts along its facing at
// `velocity`, and every minTime..maxTime seconds picks a new heading it turns towards at a rate
// set by rotSpeed. Only while the game is Playing; otherwise it stands still.
//
// Needs a Rigidbody on the same object; its first run switches gravity off and freezes the
// body's height and rotations.
//
// Depends on: core/mb.h, platform/physics/rigidbody.h, platform/random.h.
#pragma once

#include "core/mb.h"

namespace nb {

class BotRandomMoveController : public MB {
  public:
    float velocity = 10;               // units per second along the facing
    float rotSpeed = 5;                // turning rate factor
    float minTime = 1.5f, maxTime = 3; // seconds between new headings

    float heading() const { return curAngle; }

    void OnStart() override;
    void OnFrame() override;

  private:
    float curAngle = 0; // degrees about the vertical axis
    float angle = 0;    // target heading, degrees
    float t = 0;        // length of the current heading period
    float dt = 0;       // time spent in it
};

} // namespace nb

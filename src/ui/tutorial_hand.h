// TutorialHand: moves a pointing-hand image round a smooth closed path, to show a gesture.
//
//   auto* hand = path->AddComponent<TutorialHand>();
//   hand->handTf = handImage->transform();
//   hand->points = {from, to};            // the path's control points, in this object's space
//   hand->spacing = 8;  hand->speed = 400;
//
// First run: lis = the closed Catmull-Rom path through points, `smooth` steps per segment,
// resampled every `spacing` (Crv::CatmullRomSpline with the loop flag). Each frame the hand
// stands at this object's TransformPoint(GetPoint(dis)), then dis grows by the scaled frame time
// × speed. GetPoint(d) walks the samples one `spacing` apart: sample i = ⌊d / spacing⌋ modulo the
// sample count, blended towards the next (round the loop) by (d mod spacing) / spacing, so a
// distance that is a whole number of spacings stands on a sample. The path needs at least one
// sample and a non-zero spacing; without them the hand stands at the first sample or at the
// object's origin.
//
// Depends on: core/mb.h, util/Crv.h.
#pragma once

#include "core/mb.h"

#include <vector>

namespace nb {

class TutorialHand : public MB {
  public:
    Ref<Transform> handTf;
    std::vector<Vec3> points; // local space
    int smooth = 10;          // steps per control-point segment
    float spacing = 10;       // between samples, in local units
    float speed = 1;          // local units per second
    std::vector<Vec3> lis;    // the sampled path, built at the first run
    float dis = 0;            // distance travelled

    Vec3 GetPoint(float d) const;

    void OnStart() override;
    void OnFrame() override;
};

} // namespace nb

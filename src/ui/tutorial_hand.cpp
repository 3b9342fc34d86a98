/*
 * Samples a closed path once, at the first run, then places the hand each frame by the distance
 * travelled; changing points after that run does not rebuild the path.
 */
#include "ui/tutorial_hand.h"

#include "platform/transform.h"
#include "util/Crv.h"
#include "util/M.h"

#include <cmath>

namespace nb {

void TutorialHand::OnStart() { lis = Crv::CatmullRomSpline(points, smooth, spacing, true); }

void TutorialHand::OnFrame() {
    if (handTf) handTf->SetPosition(tf()->TransformPoint(GetPoint(dis)));
    dis += DT() * speed;
}

Vec3 TutorialHand::GetPoint(float d) const {
    if (lis.empty()) return Vec3::zero;
    if (spacing == 0) return lis.front();
    const int count = int(lis.size());
    const double steps = std::floor(double(d) / double(spacing));
    // The second fmod brings a negative remainder into range: with 4 samples, step -1 gives -1,
    // then 3.
    const int i = int(std::fmod(std::fmod(steps, double(count)) + count, double(count)));
    const int j = (i + 1) % count;
    const float f = M::Clamp(std::fmod(d, spacing) / spacing, 0.0f, 1.0f);
    return lis[size_t(i)] + (lis[size_t(j)] - lis[size_t(i)]) * f;
}

} // namespace nb

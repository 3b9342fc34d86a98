// InsNumbers: the number-block factory.
//
//   factory->numParent = holder;   // the ten block templates as its children 0..9, in digit order
//   factory->CreateNumbers();      // also done at the first run
//
// A batch is 50 blocks, five copies of each template in template order, placed under the
// factory's parent (at its scene root when it has none) at local (x, y, 0.5) with x drawn in
// [-1.6, 2.6] and y in [0.6, 2.8]. Earlier blocks stay where they are. Keep `numParent` out of
// play (a detached template or an inactive object) so that its templates are not blocks.
// Fewer than ten templates is a designer error: std::out_of_range.
//
// Depends on: core/mb.h, platform/resources.h (Instantiate), util/Rnd.h.
#pragma once

#include "core/mb.h"

namespace nb {

class InsNumbers : public MB {
  public:
    static constexpr int kBatchSize = 50;
    static constexpr int kCopiesPerTemplate = 5;

    Ref<SceneObject> numParent;

    void CreateNumbers();

    void OnStart() override { CreateNumbers(); }

  private:
    int curCount = 0;
};

} // namespace nb

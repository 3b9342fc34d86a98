#include "challenge/ins_numbers.h"

#include "platform/resources.h"
#include "util/Rnd.h"

namespace nb {

void InsNumbers::CreateNumbers() {
    if (!numParent) return;
    curCount = 0;
    for (int i = 0; i < kBatchSize; ++i) {
        if (i > 0 && i % kCopiesPerTemplate == 0) ++curCount;
        SceneObject* block = Instantiate(numParent->transform()->GetChild(curCount)->sceneObject());
        block->transform()->SetParent(tf()->parent(), true);
        const float x = Rnd::Rng(-1.6f, 2.6f);
        const float y = Rnd::Rng(0.6f, 2.8f);
        block->transform()->SetLocalPosition({x, y, 0.5f});
    }
}

} // namespace nb

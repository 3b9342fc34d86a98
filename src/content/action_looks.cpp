/*
 * Copies columns of kActionLooks into GemType-indexed tables; the header's compile-time row-order
 * check lets both share index i.
 */
#include "content/action_looks.h"

namespace nb {

ActionCues CuesOfLooks() {
    ActionCues cues;
    for (size_t i = 0; i < kGemTypeCount; ++i)
        cues[i] = kActionLooks[i].cue;
    return cues;
}

ByGemType<Color> SparksOfLooks() {
    ByGemType<Color> sparks;
    for (size_t i = 0; i < kGemTypeCount; ++i)
        sparks[i] = kActionLooks[i].spark;
    return sparks;
}

} // namespace nb

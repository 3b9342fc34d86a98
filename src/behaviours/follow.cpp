/*
 * Reads the target's position afresh each frame, without offset or smoothing.
 */
#include "behaviours/follow.h"

namespace nb {

void Follow::OnFrame() {
    if (followTf) tf()->SetPosition(followTf->position());
}

} // namespace nb

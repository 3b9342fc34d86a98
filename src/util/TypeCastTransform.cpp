// TypeCast::Tf on the engine's placement, apart from the other conversions so that those stand
// without the engine.
#include "util/TypeCast.h"

#include "platform/errors.h"
#include "platform/transform.h"

namespace nb {

nb::Tf TypeCast::Tf(const Transform* t, Space space) {
    if (!t) throw NullError("TypeCast::Tf: no placement given");
    if (space == Space::Self) return nb::Tf(t->localPosition(), t->localRotation(), t->localScale());
    return nb::Tf(t->position(), t->rotation(), t->lossyScale());
}

} // namespace nb

/*
 * Turns freeze flags and named presets into one constraint mask, and sets velocity and gravity, on
 * a Rigidbody passed by pointer. Each call goes through Body first, so a null pointer throws
 * before anything is changed.
 */
#include "util/ExtensionBody.h"

#include "platform/errors.h"

namespace nb {

namespace {
Rigidbody& Body(Rigidbody* rb) {
    if (!rb) throw NullError("ExtensionBody: the object has no Rigidbody; add one before changing it");
    return *rb;
}
} // namespace

void ExtensionBody::Constraints(Rigidbody* rb, bool isFrzPosX, bool isFrzPosY, bool isFrzPosZ, bool isFrzRotX,
                                bool isFrzRotY, bool isFrzRotZ) {
    // Each flag owns a separate bit, so OR equals their sum: position x with rotation z gives 2 |
    // 64 = 66, and no flags give 0.
    int bits = (isFrzPosX ? kFrzPosX : 0) | (isFrzPosY ? kFrzPosY : 0) | (isFrzPosZ ? kFrzPosZ : 0) |
               (isFrzRotX ? kFrzRotX : 0) | (isFrzRotY ? kFrzRotY : 0) | (isFrzRotZ ? kFrzRotZ : 0);
    Body(rb).SetConstraints(bits);
}

void ExtensionBody::FreezeAll(Rigidbody* rb) { Body(rb).SetConstraints(kFrzAll); }
void ExtensionBody::FreezePos(Rigidbody* rb) { Body(rb).SetConstraints(kFrzPos); }
void ExtensionBody::FreezeRot(Rigidbody* rb) { Body(rb).SetConstraints(kFrzRot); }
void ExtensionBody::None(Rigidbody* rb) { Body(rb).SetConstraints(kNone); }
void ExtensionBody::V0(Rigidbody* rb) { Body(rb).SetVelocity(Vec3::zero); }
void ExtensionBody::UseG(Rigidbody* rb, bool useGravity) { Body(rb).SetUseGravity(useGravity); }
void ExtensionBody::NoG(Rigidbody* rb) { Body(rb).SetUseGravity(false); }

} // namespace nb

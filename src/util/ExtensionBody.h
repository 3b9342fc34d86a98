// ExtensionBody: rigid-body shortcuts: constraint bits by flags, the usual freeze sets,
// stopping, and the gravity switch.
//
// Constraint bits: freeze position x 2, y 4, z 8; freeze rotation x 16, y 32, z 64;
// none 0, all positions 14, all rotations 112, everything 126.
// A missing body (nullptr) is a caller error: nb::NullError.
//
// Depends on: platform/physics/rigidbody.h.
#pragma once

#include "platform/physics/rigidbody.h"

namespace nb {

class ExtensionBody {
  public:
    static constexpr int kFrzPosX = 2, kFrzPosY = 4, kFrzPosZ = 8;
    static constexpr int kFrzRotX = 16, kFrzRotY = 32, kFrzRotZ = 64;
    static constexpr int kNone = 0, kFrzPos = 14, kFrzRot = 112, kFrzAll = 126;

    // The sum of the bits of the flags that are set.
    static void Constraints(Rigidbody* rb, bool isFrzPosX, bool isFrzPosY, bool isFrzPosZ, bool isFrzRotX,
                            bool isFrzRotY, bool isFrzRotZ);
    static void FreezeAll(Rigidbody* rb); // 126
    static void FreezePos(Rigidbody* rb); // 14
    static void FreezeRot(Rigidbody* rb); // 112
    static void None(Rigidbody* rb);      // 0
    static void V0(Rigidbody* rb);        // velocity (0, 0, 0)
    static void UseG(Rigidbody* rb, bool useGravity);
    static void NoG(Rigidbody* rb); // gravity off
};

} // namespace nb

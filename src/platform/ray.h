// Ray: a half-line from an origin along a unit direction; what screen-point picking and the
// physics ray casts speak.
//
// Depends on: values.h.
#pragma once

#include "platform/values.h"

namespace nb {

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::forward; // unit length

    constexpr Ray() = default;
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.normalized()) {}
    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace nb

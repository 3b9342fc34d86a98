// Tf: a small placement record (position t, Euler rotation r in degrees, scale s) used to put
// created objects and generated meshes in place, with static helpers that carry points and
// directions between a placement's local space and its parent's. Euler angles follow Q.
//
// Depends on: platform/values.h; util/Q.h in the source.
#pragma once

#include "platform/values.h"

namespace nb {

class Tf {
  public:
    Vec3 t;          // position
    Vec3 r;          // rotation, Euler degrees
    Vec3 s{1, 1, 1}; // scale

    Tf() = default;
    explicit Tf(Vec3 t_);
    Tf(Vec3 t_, Quat rotation, Vec3 s_ = {1, 1, 1}); // r from the rotation, each angle in [0, 360[
    Tf(Vec3 t_, Vec3 rotation, Vec3 s_ = {1, 1, 1});

    Quat q() const; // the rotation of r
    void Set(Vec3 t_, Vec3 r_, Vec3 s_);

    static Vec3 Pnt(const Tf& tf, Vec3 pos);    // local -> parent: t + q (s * pos)
    static Vec3 InvPnt(const Tf& tf, Vec3 pos); // parent -> local
    static Vec3 Dir(Quat rot, Vec3 dir);        // dir rotated
    static Vec3 Dir(Vec3 rot, Vec3 dir);        // rot as Euler degrees
    static Vec3 Rot(Quat rot, Vec3 pos);        // pos turned about the origin
    static Vec3 Rot(Vec3 rot, Vec3 pos);
    // tf.t turned by ang degrees about the axis through pnt; tf itself is left alone.
    static Vec3 RotAround(const Tf& tf, Vec3 pnt, Vec3 axis, float ang);
    static Quat LookAt(Vec3 pos, Vec3 tar); // facing from pos toward tar
};

} // namespace nb

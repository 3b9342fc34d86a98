/*
 * Converts placements between Euler and quaternion form and applies them to points, rebuilding the
 * quaternion from r on each call to q.
 */
#include "util/Tf.h"

#include "util/Q.h"

namespace nb {

Tf::Tf(Vec3 t_) : t(t_) {}
Tf::Tf(Vec3 t_, Quat rotation, Vec3 s_) : t(t_), r(rotation.eulerAngles()), s(s_) {}
Tf::Tf(Vec3 t_, Vec3 rotation, Vec3 s_) : t(t_), r(rotation), s(s_) {}

Quat Tf::q() const { return Q::Euler(r); }
void Tf::Set(Vec3 t_, Vec3 r_, Vec3 s_) {
    t = t_;
    r = r_;
    s = s_;
}

Vec3 Tf::Pnt(const Tf& tf, Vec3 pos) { return tf.t + tf.q() * Vec3::Scale(tf.s, pos); }
// Undoes Pnt in reverse order: translation, rotation, scale. With t.x = 1, s.x = 2 and no
// rotation, x = 7 returns to 3. A zero scale component divides by zero, giving infinity or NaN.
Vec3 Tf::InvPnt(const Tf& tf, Vec3 pos) {
    Vec3 unrotated = Q::Inv(tf.q()) * (pos - tf.t);
    return {unrotated.x / tf.s.x, unrotated.y / tf.s.y, unrotated.z / tf.s.z};
}
Vec3 Tf::Dir(Quat rot, Vec3 dir) { return rot * dir; }
Vec3 Tf::Dir(Vec3 rot, Vec3 dir) { return Q::Euler(rot) * dir; }
Vec3 Tf::Rot(Quat rot, Vec3 pos) { return rot * pos; }
Vec3 Tf::Rot(Vec3 rot, Vec3 pos) { return Q::Euler(rot) * pos; }
Vec3 Tf::RotAround(const Tf& tf, Vec3 pnt, Vec3 axis, float ang) {
    return pnt + Q::AngAxis(ang, axis) * (tf.t - pnt);
}
Quat Tf::LookAt(Vec3 pos, Vec3 tar) { return Q::LookRot(tar - pos); }

} // namespace nb

/*
 * Implements the arithmetic of the vector, quaternion, colour and matrix types, plus a gradient
 * noise. Matrices act on column vectors, so the right factor of a product applies first;
 * quaternion products follow the same order. Angles are in degrees unless a parameter name says
 * radians. Rotations pass between the two forms through Mat4::Rotate() and Mat4::rotation(), which
 * eulerAngles() and LookRotation() build on. Many functions answer degenerate input, such as a
 * zero axis or a singular matrix, with zero or identity, so a caller that must tell the difference
 * has to test its input first.
 */
#include "platform/values.h"

#include <algorithm>

namespace nb {

namespace {
float Clamp01(float t) { return t < 0 ? 0 : t > 1 ? 1 : t; }
// Keeps acos and asin within their domain: the dot product of two unit vectors can round to
// slightly more than 1, which would give NaN.
float ClampUnit(float t) { return t < -1 ? -1 : t > 1 ? 1 : t; }
} // namespace

// ---------------------------------------------------------------------------------------- Vec2
Vec2 Vec2::normalized() const {
    float len = magnitude();
    return len > 1e-5f ? *this / len : zero;
}
float Vec2::Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vec2 Vec2::LerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
Vec2 Vec2::MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    Vec2 d = target - current;
    float len = d.magnitude();
    // Lands exactly on the target once it is within reach, so repeated calls settle: from 0
    // towards 10 in steps of 4 gives 4, 8, 10. The test for 0 prevents a division by zero when
    // maxDelta is negative.
    if (len <= maxDelta || len == 0) return target;
    return current + d / len * maxDelta;
}
float Vec2::Angle(Vec2 from, Vec2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    return std::acos(ClampUnit(Dot(from, to) / denom)) * kRad2Deg;
}
float Vec2::SignedAngle(Vec2 from, Vec2 to) {
    // The 2D cross product supplies the sign, positive for counterclockwise with y up: (1, 0) to
    // (0, 1) gives 90, the reverse -90. Opposite vectors have a cross product of 0 and give 180.
    float a = Angle(from, to);
    return (from.x * to.y - from.y * to.x) < 0 ? -a : a;
}
Vec2 Vec2::Min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vec2 Vec2::Max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
Vec2 Vec2::ClampMagnitude(Vec2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares saves the root for vectors that are short enough. Past this test sq is
    // above 0, so the division is defined.
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}
// normal must have unit length: (1, -1) against (0, 1) gives (1, 1), but a longer normal would
// overshoot.
Vec2 Vec2::Reflect(Vec2 dir, Vec2 normal) { return dir - 2 * Dot(dir, normal) * normal; }

// ---------------------------------------------------------------------------------------- Vec3
Vec3 Vec3::normalized() const {
    float len = magnitude();
    // Anything this short counts as having no direction. AngleAxis(), LookRotation() and
    // FromToRotation() compare with zero to detect it.
    return len > 1e-5f ? *this / len : zero;
}
float Vec3::Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vec3 Vec3::LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Vec3 Vec3::Slerp(Vec3 a, Vec3 b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }
// Direction and length are interpolated separately: the direction turns at an even rate while the
// length changes linearly. From (1, 0, 0) to (0, 3, 0), t = 0.5 gives a vector at 45 degrees with
// length 2.
Vec3 Vec3::SlerpUnclamped(Vec3 a, Vec3 b, float t) {
    float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    Vec3 na = a / la, nb = b / lb;
    float angle = std::acos(ClampUnit(Dot(na, nb)));
    float len = la + (lb - la) * t;
    if (angle < 1e-6f) return na * len;
    Vec3 axis = Cross(na, nb);
    if (axis.sqrMagnitude() < 1e-12f) { // opposite: turn about any perpendicular
        // The helper axis must not be nearly parallel to na, or the cross product would vanish
        // again; right serves unless na itself points mostly along x.
        axis = Cross(na, std::fabs(na.x) < 0.9f ? Vec3::right : Vec3::up);
    }
    return Quat::AngleAxis(angle * t * kRad2Deg, axis) * na * len;
}
Vec3 Vec3::MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.magnitude();
    if (len <= maxDelta || len == 0) return target;
    return current + d / len * maxDelta;
}
Vec3 Vec3::RotateTowards(Vec3 current, Vec3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float lc = current.magnitude(), lt = target.magnitude();
    if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
    float angle = std::acos(ClampUnit(Dot(current / lc, target / lt)));
    // The length moves independently of the turn: from 1 towards 5 with a limit of 2 it becomes 3.
    // The limit must not be negative, since std::clamp needs ordered bounds.
    float len = lc + std::clamp(lt - lc, -maxMagnitudeDelta, maxMagnitudeDelta);
    if (angle < 1e-6f) return target / lt * len;
    // Only the upper end is limited, so a negative maxRadiansDelta turns away from the target.
    float step = std::min(angle, maxRadiansDelta);
    Vec3 axis = Cross(current, target);
    if (axis.sqrMagnitude() < 1e-12f) axis = Cross(current, std::fabs(current.x) < 0.9f ? Vec3::right : Vec3::up);
    return (Quat::AngleAxis(step * kRad2Deg, axis) * (current / lc)) * len;
}
float Vec3::Angle(Vec3 from, Vec3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    return std::acos(ClampUnit(Dot(from, to) / denom)) * kRad2Deg;
}
float Vec3::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float a = Angle(from, to);
    // axis only decides the sign; the size is the plain angle between the vectors, not the angle
    // as seen along the axis.
    return Dot(axis, Cross(from, to)) < 0 ? -a : a;
}
Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}
Vec3 Vec3::Project(Vec3 v, Vec3 onNormal) {
    float sq = onNormal.sqrMagnitude();
    if (sq < 1e-15f) return zero;
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (2, 0, 0) gives 6
    // / 4 * 2 = 3 along x. For a zero onNormal the result is zero, so ProjectOnPlane() returns v
    // unchanged.
    return onNormal * (Dot(v, onNormal) / sq);
}
Vec3 Vec3::ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }
Vec3 Vec3::Reflect(Vec3 dir, Vec3 normal) { return dir - 2 * Dot(dir, normal) * normal; }

// ---------------------------------------------------------------------------------------- Vec4
Vec4 Vec4::normalized() const {
    float len = magnitude();
    return len > 1e-5f ? *this / len : zero;
}
float Vec4::Distance(Vec4 a, Vec4 b) { return (a - b).magnitude(); }
Vec4 Vec4::Lerp(Vec4 a, Vec4 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Vec4 Vec4::LerpUnclamped(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }
Vec4 Vec4::Min(Vec4 a, Vec4 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}
Vec4 Vec4::Max(Vec4 a, Vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

// ------------------------------------------------------------------------------- Int2 and Int3
float Int2::Distance(Int2 a, Int2 b) { return (a - b).magnitude(); }
Int2 Int2::Min(Int2 a, Int2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Int2 Int2::Max(Int2 a, Int2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
float Int3::Distance(Int3 a, Int3 b) { return (a - b).magnitude(); }
Int3 Int3::Min(Int3 a, Int3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Int3 Int3::Max(Int3 a, Int3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// ---------------------------------------------------------------------------------------- Quat
Quat Quat::AngleAxis(float angle, Vec3 axis) {
    Vec3 n = axis.normalized();
    if (n == Vec3::zero) return identity;
    // A unit quaternion stores half the angle: 90 degrees about z gives (0, 0, 0.707, 0.707).
    float half = angle * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quat::ToAngleAxis(float& angle, Vec3& axis) const {
    Quat q = Normalize(*this);
    float w = ClampUnit(q.w);
    angle = 2.0f * std::acos(w) * kRad2Deg;
    float s = std::sqrt(1.0f - w * w);
    // s is the sine of half the angle. Near 0 the rotation is none or a full turn and any axis
    // fits, so right stands in and the division is avoided.
    axis = s < 1e-6f ? Vec3::right : Vec3(q.x / s, q.y / s, q.z / s);
}

Quat Quat::Euler(float x, float y, float z) {
    // Applies z first, then x, then y. eulerAngles() takes the matrix of exactly this product
    // apart, so the two must change together.
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}
Quat Quat::Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }

Vec3 Quat::eulerAngles() const {
    // R = Ry * Rx * Rz: row 1 is (cx sz, cx cz, -sx); column 2 is (sy cx, -sx, cy cx).
    Mat4 r = Mat4::Rotate(Normalize(*this));
    float sx = -r(1, 2);
    float x, y, z;
    // Near 90 degrees of x, cos x is almost 0, and the entries that normally give y and z vanish
    // with it. Both then turn about the same axis, so only their combination can be recovered. The
    // limit corresponds to about 89.74 degrees.
    if (std::fabs(sx) > 0.99999f) { // looking straight up or down: fold z into y
        x = sx > 0 ? kPi / 2 : -kPi / 2;
        y = std::atan2(-r(2, 0), r(0, 0));
        z = 0;
    } else {
        x = std::asin(ClampUnit(sx));
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    }
    // Brings an angle into 0 up to, but not including, 360: -30 becomes 330. A tiny negative angle
    // can round to exactly 360 in the addition, which the last line turns into 0.
    auto wrap = [](float rad) {
        float d = std::fmod(rad * kRad2Deg, 360.0f);
        if (d < 0) d += 360.0f;
        return d >= 360.0f ? 0.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

// Builds the three axes of the rotated frame and reads the quaternion from them. forward is met
// exactly; up only settles the roll and need not be perpendicular to it.
Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f == Vec3::zero) return identity;
    Vec3 r = Vec3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) { // up parallel to forward: any right will do
        r = Vec3::Cross(std::fabs(f.y) < 0.9f ? Vec3::up : Vec3::back, f);
    }
    r = r.normalized();
    // f and r are perpendicular unit vectors, so u has unit length without being normalized.
    Vec3 u = Vec3::Cross(f, r);
    Mat4 m;
    m(0, 0) = r.x; m(1, 0) = r.y; m(2, 0) = r.z;
    m(0, 1) = u.x; m(1, 1) = u.y; m(2, 1) = u.z;
    m(0, 2) = f.x; m(1, 2) = f.y; m(2, 2) = f.z;
    return m.rotation();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    if (a == Vec3::zero || b == Vec3::zero) return identity;
    float d = Vec3::Dot(a, b);
    if (d > 1.0f - 1e-7f) return identity;
    // For opposite directions both the cross product and 1 + d tend to 0 and leave nothing to
    // normalize, so a half turn about some perpendicular axis is used.
    if (d < -1.0f + 1e-7f) {
        Vec3 axis = Vec3::Cross(a, std::fabs(a.x) < 0.9f ? Vec3::right : Vec3::up);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // The cross product has length sin(a) and 1 + d is 1 + cos(a); their ratio is tan(a / 2), so
    // normalizing yields the half-angle form without trigonometry. At 90 degrees both parts are 1
    // and become 0.707.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter way round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Here sin(theta) is close to 0 and the weights below would divide by it. Over so small an arc
    // a normalized straight blend is nearly the same.
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(ClampUnit(d));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}
Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }
Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}
Quat Quat::RotateTowards(Quat from, Quat to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Angle() reports 0 for nearly equal rotations, which both ends the movement exactly on the
    // target and guards the division. Otherwise a gap of 90 degrees with a limit of 30 gives t =
    // 1/3.
    if (angle == 0) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}
Quat Quat::Inverse(Quat q) {
    float n = Dot(q, q);
    if (n < 1e-20f) return identity;
    // Dividing by the squared length makes this the inverse for quaternions that are not of unit
    // length as well.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}
float Quat::Angle(Quat a, Quat b) {
    // The absolute value treats q and -q as equal, so the result stays within 0 to 180.
    // Differences below roughly 0.16 degrees are reported as 0.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}
Quat Quat::Normalize(Quat q) {
    float n = std::sqrt(Dot(q, q));
    if (n < 1e-10f) return identity;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Vec3 operator*(Quat q, Vec3 v) {
    // v + 2w(u x v) + 2u x (u x v), u the vector part
    Vec3 u{q.x, q.y, q.z};
    // Equals turning v by the matrix of q, but with two cross products. The formula holds for unit
    // quaternions only.
    Vec3 t = 2.0f * Vec3::Cross(u, v);
    return v + q.w * t + Vec3::Cross(u, t);
}

// --------------------------------------------------------------------------------------- Color
float Color::maxColorComponent() const { return std::max({r, g, b}); }
Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
Color Color::LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // Greys have no hue; 0 is returned and the division by d avoided.
    if (d <= 0) { h = 0; return; }
    // Hue is counted in sixths of the circle, with red at 0, green at 2 and blue at 4. (1, 0.5, 0)
    // gives 0.5 / 6 = 0.083, and (1, 0, 0.5) gives -0.083, which wraps to 0.917. Exact comparison
    // works because mx is a copy of one of the components.
    if (mx == c.r) h = (c.g - c.b) / d;
    else if (mx == c.g) h = 2 + (c.b - c.r) / d;
    else h = 4 + (c.r - c.g) / d;
    h /= 6;
    if (h < 0) h += 1;
}

Color Color::HSVToRGB(float h, float s, float v) {
    // Hue wraps round: 1.25 and -0.75 both become 0.25.
    h = h - std::floor(h);
    if (s <= 0) return {v, v, v, 1};
    float sector = h * 6;
    // For a tiny negative hue the wrap can round to exactly 1, making sector 6; the remainder
    // takes it back to red.
    int i = int(sector) % 6;
    float f = sector - std::floor(sector);
    // Within a sector one component stays at v, one at the low p, and the third falls (q) or rises
    // (t). Hue 1/12 at full s and v gives f = 0.5 and so (1, 0.5, 0).
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
    }
}

// ---------------------------------------------------------------------------------------- Mat4
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, c);
            r(row, c) = s;
        }
    return r;
}
Vec4 operator*(const Mat4& a, Vec4 v) {
    Vec4 r;
    for (int row = 0; row < 4; ++row) r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
    return r;
}
bool operator==(const Mat4& a, const Mat4& b) {
    // Equality within an absolute tolerance per entry, so it is not transitive: a may equal b and
    // b equal c while a differs from c.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > 1e-5f) return false;
    return true;
}

Mat4 Mat4::Translate(Vec3 t) {
    // Relies on a new Mat4 being the identity, as only the translation column is written.
    Mat4 r;
    r(0, 3) = t.x; r(1, 3) = t.y; r(2, 3) = t.z;
    return r;
}
Mat4 Mat4::Rotate(Quat q) {
    // q must have unit length, otherwise the result scales and distorts as well. The columns are
    // the turned x, y and z axes.
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Mat4 r;
    r(0, 0) = 1 - 2 * (y * y + z * z); r(0, 1) = 2 * (x * y - z * w);     r(0, 2) = 2 * (x * z + y * w);
    r(1, 0) = 2 * (x * y + z * w);     r(1, 1) = 1 - 2 * (x * x + z * z); r(1, 2) = 2 * (y * z - x * w);
    r(2, 0) = 2 * (x * z - y * w);     r(2, 1) = 2 * (y * z + x * w);     r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}
Mat4 Mat4::Scale(Vec3 s) {
    Mat4 r;
    r(0, 0) = s.x; r(1, 1) = s.y; r(2, 2) = s.z;
    return r;
}
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    // The same as Translate * Rotate * Scale without the products: scaling the columns applies the
    // scale before the rotation.
    Mat4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= s.x; r(row, 1) *= s.y; r(row, 2) *= s.z;
    }
    r(0, 3) = t.x; r(1, 3) = t.y; r(2, 3) = t.z;
    return r;
}
Mat4 Mat4::Perspective(float fovY, float aspect, float zNear, float zFar) {
    // The cotangent of half the vertical angle: 90 degrees gives 1, and narrower angles magnify
    // more.
    float f = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
    Mat4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2 * zFar * zNear / (zNear - zFar);
    // Puts -z into w, so the view looks down the negative z axis and the later division by w
    // shrinks distant things. After it, z = -zNear lands on -1 and z = -zFar on 1.
    r(3, 2) = -1;
    r(3, 3) = 0;
    return r;
}
Mat4 Mat4::Ortho(float l, float rt, float b, float t, float n, float f) {
    Mat4 r;
    // Maps the box to -1..1 on each axis. With l = 0 and rt = 800, x is multiplied by 0.0025 and
    // shifted by -1, so 800 lands on 1. Opposite sides must differ.
    r(0, 0) = 2 / (rt - l);
    r(1, 1) = 2 / (t - b);
    r(2, 2) = -2 / (f - n);
    r(0, 3) = -(rt + l) / (rt - l);
    r(1, 3) = -(t + b) / (t - b);
    r(2, 3) = -(f + n) / (f - n);
    return r;
}

Mat4 Mat4::transpose() const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r(i, j) = (*this)(j, i);
    return r;
}

Mat4 Mat4::inverse() const {
    // Gauss-Jordan with partial pivoting, in double for headroom.
    double a[4][8];
    // The left half holds this matrix and the right half the identity. The row steps that turn the
    // left half into the identity turn the right half into the inverse.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = (*this)(i, j);
            a[i][j + 4] = i == j ? 1 : 0;
        }
    for (int c = 0; c < 4; ++c) {
        // Takes the row with the largest entry in this column as pivot, which avoids a zero on the
        // diagonal and limits rounding errors.
        int p = c;
        for (int i = c + 1; i < 4; ++i)
            if (std::fabs(a[i][c]) > std::fabs(a[p][c])) p = i;
        // A singular matrix, such as one with a zero scale, yields identity, which the caller
        // cannot tell from a real inverse.
        if (std::fabs(a[p][c]) < 1e-12) return identity;
        if (p != c)
            for (int j = 0; j < 8; ++j) std::swap(a[p][j], a[c][j]);
        double inv = 1.0 / a[c][c];
        for (int j = 0; j < 8; ++j) a[c][j] *= inv;
        for (int i = 0; i < 4; ++i) {
            if (i == c) continue;
            // Copied first, because the loop below overwrites a[i][c].
            double f = a[i][c];
            for (int j = 0; j < 8; ++j) a[i][j] -= f * a[c][j];
        }
    }
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r(i, j) = float(a[i][j + 4]);
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4(p, 1);
    // Perspective matrices need the division by w; a w of 0 is left undivided.
    float w = r.w == 0 ? 1 : r.w;
    return {r.x / w, r.y / w, r.z / w};
}
// Skips the division, so it suits only matrices whose last row is 0, 0, 0, 1.
Vec3 Mat4::MultiplyPoint3x4(Vec3 p) const { return Vec3(*this * Vec4(p, 1)); }
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    // The fourth column is left out: directions do not move with a translation.
    const Mat4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Quat Mat4::rotation() const {
    // Normalizing the columns removes positive scale, so the rotation of a TRS() matrix comes back
    // without it.
    Vec3 c0 = Vec3(GetColumn(0)).normalized(), c1 = Vec3(GetColumn(1)).normalized(),
         c2 = Vec3(GetColumn(2)).normalized();
    float m00 = c0.x, m10 = c0.y, m20 = c0.z, m01 = c1.x, m11 = c1.y, m21 = c1.z, m02 = c2.x, m12 = c2.y,
          m22 = c2.z;
    // Each branch solves for a component that is large enough, with s four times that component,
    // so no division is by a number near 0. A half turn about x has the diagonal 1, -1, -1: the
    // second branch gets s = 4 and x = 1.
    float tr = m00 + m11 + m22;
    Quat q;
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quat::Normalize(q);
}

// ------------------------------------------------------------------------------------- noise
namespace {
// Ken Perlin's reference permutation, repeated so lookups never wrap.
constexpr unsigned char kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,
    142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252,
    219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,
    175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230,
    220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209,
    76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186,
    3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,
    227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,
    221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178,
    185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,
    145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,
    45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,
    215, 61,  156, 180};
// The mask folds sums such as 255 + 255, and the neighbour past 255, back into the table.
int Perm(int i) { return kPerm[i & 255]; }
// Runs from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// a visible crease.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// The low three bits choose one of eight directions, and the result is its dot product with the
// offset (x, y).
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}
} // namespace

float PerlinNoise(float x, float y) {
    // floor, not truncation, keeps the cells even across zero: -0.25 lies in cell -1 at offset
    // 0.75. The mask makes the pattern repeat every 256 units.
    float fx = std::floor(x), fy = std::floor(y);
    int xi = int(fx) & 255, yi = int(fy) & 255;
    x -= fx;
    y -= fy;
    float u = Fade(x), v = Fade(y);
    // Hashes the four corners of the cell; the first letter stands for the x side and the second
    // for the y side, b being the one further on.
    int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
    int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
    // Each corner's gradient is taken with the offset from that corner, hence the x - 1 and y - 1.
    // Blending goes along x first, then along y.
    float l1 = Grad(aa, x, y) + u * (Grad(ba, x - 1, y) - Grad(aa, x, y));
    float l2 = Grad(ab, x, y - 1) + u * (Grad(bb, x - 1, y - 1) - Grad(ab, x, y - 1));
    float n = l1 + v * (l2 - l1); // about -1..1
    // Shifts the noise to about 0..1 without clamping. At whole coordinates the offset and the
    // weights are 0, so the result there is exactly 0.5.
    return (n + 1) * 0.5f;
}

} // namespace nb

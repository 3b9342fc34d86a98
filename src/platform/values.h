// The value types every module speaks: vectors, integer vectors, rotations, colours, matrices.
//
// Conventions (the whole code base relies on them):
//  - x right, y up, z forward: a left-handed frame.
//  - Angles in degrees at the interface; Euler angles apply about z, then x, then y
//    (q = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)).
//  - Quat(0,0,0,1) is no rotation; q * v rotates v; a * b applies b first, then a.
//  - Floating vectors, quaternions and colours compare equal when they are within a tiny
//    tolerance (squared distance below 1e-10, dot of rotations above 1 - 1e-6), so values that
//    went through a rotation still compare equal to what they should be. Int2/Int3 compare
//    exactly.
//  - Mat4 is column-major (m[col * 4 + row]) and maps column vectors: M * v.
//
// Depends on: the standard library only.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

namespace nb {

// Angles cross the interface in degrees while the standard trigonometric functions take radians,
// so these factors convert on the way in and out: 90 * kDeg2Rad is about 1.5708, and kRad2Deg
// takes it back to 90.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// ---------------------------------------------------------------------------------------- Vec2
struct Vec2 {
    // Default construction gives the zero vector, never uninitialised floats.
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    // Only declared here, because Vec2 is still incomplete inside its own body and a constexpr
    // member would need its value at once. The inline constexpr definitions after the operators
    // supply the values, and inline lets many translation units include them.
    static const Vec2 zero, one, up, down, left, right;

    // There is no range check: 0 selects x and every other index selects y, so a loop over
    // components must stop at 2.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vec2 normalized() const;

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b);
    static Vec2 Lerp(Vec2 a, Vec2 b, float t);          // t clamped to [0, 1]
    static Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t);
    static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
    static float Angle(Vec2 from, Vec2 to);             // unsigned, degrees [0, 180]
    static float SignedAngle(Vec2 from, Vec2 to);       // degrees, positive counter-clockwise
    // Component-wise product. It has a name because no operator multiplies two vectors; callers
    // choose between Scale and Dot explicitly.
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vec2 Min(Vec2 a, Vec2 b);
    static Vec2 Max(Vec2 a, Vec2 b);
    static Vec2 ClampMagnitude(Vec2 v, float maxLength);
    // A quarter turn counter-clockwise with the length kept: right (1, 0) becomes up (0, 1), and
    // up becomes left (-1, 0).
    static Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }
    static Vec2 Reflect(Vec2 dir, Vec2 normal);
};

// The operators are free functions, so implicit conversions work on both sides. Vec2 + Vec2 stays
// a Vec2, while a Vec2 added to a Vec3 is first widened with z = 0 and gives a Vec3.
constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
// The divisor is not checked. With IEEE floats, dividing by 0 yields infinities, or NaN for a zero
// component, and these spread through later arithmetic.
constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
constexpr Vec2& operator+=(Vec2& a, Vec2 b) { return a = a + b; }
constexpr Vec2& operator-=(Vec2& a, Vec2 b) { return a = a - b; }
constexpr Vec2& operator*=(Vec2& a, float s) { return a = a * s; }
constexpr Vec2& operator/=(Vec2& a, float s) { return a = a / s; }
// The limit is on the squared distance, so vectors closer than 1e-5 count as equal. This is not
// transitive: x values 0, 0.8e-5 and 1.6e-5 match their neighbours, but the first and last differ.
// A vector holding NaN is unequal even to itself. C++20 derives != from this operator.
constexpr bool operator==(Vec2 a, Vec2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

inline constexpr Vec2 Vec2::zero{0, 0};
inline constexpr Vec2 Vec2::one{1, 1};
inline constexpr Vec2 Vec2::up{0, 1};
inline constexpr Vec2 Vec2::down{0, -1};
inline constexpr Vec2 Vec2::left{-1, 0};
inline constexpr Vec2 Vec2::right{1, 0};

// ---------------------------------------------------------------------------------------- Vec3
struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vec2 can be passed wherever a Vec3 is taken and lands in the
    // plane z = 0. The way back is explicit because it drops z.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr explicit operator Vec2() const { return {x, y}; }

    static const Vec3 zero, one, up, down, left, right, forward, back;

    // Indices 0 and 1 select x and y; every other index selects z, without a range check.
    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Cheaper than magnitude() when only comparing lengths, provided the other side is squared
    // too: a length below 3 means sqrMagnitude() < 9. Either form overflows to infinity once the
    // squares pass the float maximum, at components of about 1.8e19.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 normalized() const; // zero for vectors shorter than 1e-5

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of operands sets the sign: Cross(right, up) is (0, 0, 1), which is forward, and
    // Cross(up, right) is back. Parallel vectors or a zero operand give the zero vector, so check
    // the length before using the result as an axis.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b);
    static Vec3 Lerp(Vec3 a, Vec3 b, float t); // t clamped to [0, 1]
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
    static Vec3 Slerp(Vec3 a, Vec3 b, float t); // spherical: direction and length interpolated
    static Vec3 SlerpUnclamped(Vec3 a, Vec3 b, float t); // the same for any t
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
    // The turning step is named in radians, unlike Angle and Quat::RotateTowards, which work in
    // degrees; a step held in degrees needs kDeg2Rad first.
    static Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    static float Angle(Vec3 from, Vec3 to);                 // unsigned, degrees [0, 180]
    static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis); // sign from the axis
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Inline, with std::min / std::max semantics: mesh bounds run these once per vertex.
    static constexpr Vec3 Min(Vec3 a, Vec3 b) {
        // A failed comparison keeps a. When growing bounds with Min(bounds, vertex), a NaN in the
        // vertex is therefore skipped, but a NaN already in the bounds stays. Swapping the
        // arguments reverses that.
        return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
    }
    static constexpr Vec3 Max(Vec3 a, Vec3 b) {
        // Written as a < b rather than b > a's mirror on the other operand, so ties and NaN
        // comparisons keep a here as well, matching Min.
        return {a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y, a.z < b.z ? b.z : a.z};
    }
    static Vec3 ClampMagnitude(Vec3 v, float maxLength);
    static Vec3 Project(Vec3 v, Vec3 onNormal);
    static Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
    static Vec3 Reflect(Vec3 dir, Vec3 normal);
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
constexpr Vec3& operator+=(Vec3& a, Vec3 b) { return a = a + b; }
constexpr Vec3& operator-=(Vec3& a, Vec3 b) { return a = a - b; }
constexpr Vec3& operator*=(Vec3& a, float s) { return a = a * s; }
constexpr Vec3& operator/=(Vec3& a, float s) { return a = a / s; }
// Same tolerance as for Vec2, a distance of 1e-5. A Vec2 compared with a Vec3 is widened first, so
// it can match only if the other z is about 0.
constexpr bool operator==(Vec3 a, Vec3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

inline constexpr Vec3 Vec3::zero{0, 0, 0};
inline constexpr Vec3 Vec3::one{1, 1, 1};
inline constexpr Vec3 Vec3::up{0, 1, 0};
inline constexpr Vec3 Vec3::down{0, -1, 0};
inline constexpr Vec3 Vec3::left{-1, 0, 0};
inline constexpr Vec3 Vec3::right{1, 0, 0};
inline constexpr Vec3 Vec3::forward{0, 0, 1};
inline constexpr Vec3 Vec3::back{0, 0, -1};

// ---------------------------------------------------------------------------------------- Vec4
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // With the default w = 0 the vector behaves as a direction under a Mat4: the translation
    // column is multiplied by 0. Pass w = 1 for a position.
    constexpr Vec4(Vec3 v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Simply drops w and does not divide by it, so a projected point needs its perspective divide
    // done separately.
    constexpr explicit operator Vec3() const { return {x, y, z}; }

    static const Vec4 zero, one;

    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vec4 normalized() const;

    static constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vec4 a, Vec4 b);
    static Vec4 Lerp(Vec4 a, Vec4 b, float t); // t clamped to [0, 1]
    static Vec4 LerpUnclamped(Vec4 a, Vec4 b, float t);
    static constexpr Vec4 Scale(Vec4 a, Vec4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vec4 Min(Vec4 a, Vec4 b);
    static Vec4 Max(Vec4 a, Vec4 b);
};

constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vec4 operator-(Vec4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vec4 operator*(float s, Vec4 a) { return a * s; }
constexpr Vec4 operator/(Vec4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
constexpr Vec4& operator+=(Vec4& a, Vec4 b) { return a = a + b; }
constexpr Vec4& operator-=(Vec4& a, Vec4 b) { return a = a - b; }
constexpr Vec4& operator*=(Vec4& a, float s) { return a = a * s; }
// All four components count, so the same xyz with w = 0 and w = 1 compares unequal.
constexpr bool operator==(Vec4 a, Vec4 b) { return (a - b).sqrMagnitude() < 1e-10f; }

inline constexpr Vec4 Vec4::zero{0, 0, 0, 0};
inline constexpr Vec4 Vec4::one{1, 1, 1, 1};

// ------------------------------------------------------------------------------- Int2 and Int3
struct Int2 {
    int x = 0, y = 0;

    constexpr Int2() = default;
    constexpr Int2(int x_, int y_) : x(x_), y(y_) {}
    // Explicit because floats hold integers exactly only up to 2^24: 16777217 becomes 16777216.
    constexpr explicit operator Vec2() const { return {float(x), float(y)}; }

    static const Int2 zero, one, up, down, left, right;

    constexpr int& operator[](int i) { return i == 0 ? x : y; }
    constexpr int operator[](int i) const { return i == 0 ? x : y; }
    // The sum is formed in int before the cast, so it must not exceed 2147483647. Both components
    // up to 32767 in size fit: 2 * 32767 * 32767 is 2147352578.
    float magnitude() const { return std::sqrt(float(x * x + y * y)); }
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    static float Distance(Int2 a, Int2 b);
    static constexpr Int2 Scale(Int2 a, Int2 b) { return {a.x * b.x, a.y * b.y}; }
    static Int2 Min(Int2 a, Int2 b);
    static Int2 Max(Int2 a, Int2 b);
    // Exact member-wise comparison, which the std::hash specialisation below depends on: equal
    // keys must give equal hashes. Padding the test with a tolerance would break hashed
    // containers.
    friend constexpr bool operator==(Int2, Int2) = default;
};

constexpr Int2 operator+(Int2 a, Int2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Int2 operator-(Int2 a, Int2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Int2 operator-(Int2 a) { return {-a.x, -a.y}; }
constexpr Int2 operator*(Int2 a, int s) { return {a.x * s, a.y * s}; }
constexpr Int2 operator*(int s, Int2 a) { return a * s; }
constexpr Int2& operator+=(Int2& a, Int2 b) { return a = a + b; }
constexpr Int2& operator-=(Int2& a, Int2 b) { return a = a - b; }

inline constexpr Int2 Int2::zero{0, 0};
inline constexpr Int2 Int2::one{1, 1};
inline constexpr Int2 Int2::up{0, 1};
inline constexpr Int2 Int2::down{0, -1};
inline constexpr Int2 Int2::left{-1, 0};
inline constexpr Int2 Int2::right{1, 0};

struct Int3 {
    int x = 0, y = 0, z = 0;

    constexpr Int3() = default;
    constexpr Int3(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    constexpr explicit operator Vec3() const { return {float(x), float(y), float(z)}; }

    static const Int3 zero, one, up, down, left, right, forward, back;

    constexpr int& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr int operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    // As with Int2, the squares are summed in int first. With three components the sum fits while
    // each is at most 26754 in size.
    float magnitude() const { return std::sqrt(float(x * x + y * y + z * z)); }
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    static float Distance(Int3 a, Int3 b);
    static constexpr Int3 Scale(Int3 a, Int3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Int3 Min(Int3 a, Int3 b);
    static Int3 Max(Int3 a, Int3 b);
    // Exact, as the hash of Int3 requires.
    friend constexpr bool operator==(Int3, Int3) = default;
};

constexpr Int3 operator+(Int3 a, Int3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Int3 operator-(Int3 a, Int3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Int3 operator-(Int3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Int3 operator*(Int3 a, int s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Int3 operator*(int s, Int3 a) { return a * s; }
constexpr Int3& operator+=(Int3& a, Int3 b) { return a = a + b; }
constexpr Int3& operator-=(Int3& a, Int3 b) { return a = a - b; }

inline constexpr Int3 Int3::zero{0, 0, 0};
inline constexpr Int3 Int3::one{1, 1, 1};
inline constexpr Int3 Int3::up{0, 1, 0};
inline constexpr Int3 Int3::down{0, -1, 0};
inline constexpr Int3 Int3::left{-1, 0, 0};
inline constexpr Int3 Int3::right{1, 0, 0};
inline constexpr Int3 Int3::forward{0, 0, 1};
inline constexpr Int3 Int3::back{0, 0, -1};

// ---------------------------------------------------------------------------------------- Quat
struct Quat {
    // The default is the identity rotation, not all zeros as in Vec4. An all-zero quaternion
    // represents no rotation at all.
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quat identity;

    static Quat Euler(float x, float y, float z);     // degrees, applied z, x, y
    static Quat Euler(Vec3 euler);
    Vec3 eulerAngles() const;                         // each in [0, 360)
    static Quat AngleAxis(float angle, Vec3 axis);    // degrees; axis need not be unit length
    void ToAngleAxis(float& angle, Vec3& axis) const; // angle in [0, 360]
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::up); // identity for a zero forward
    static Quat FromToRotation(Vec3 from, Vec3 to);
    static Quat Slerp(Quat a, Quat b, float t);       // t clamped to [0, 1], shortest path
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    static Quat Lerp(Quat a, Quat b, float t);        // normalised, shortest path
    static Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta);
    static Quat Inverse(Quat q);
    static float Angle(Quat a, Quat b); // degrees [0, 180]
    // For unit quaternions this is the cosine of half the angle between the rotations, up to sign:
    // 90 degrees apart gives about 0.7071 in size. A negative value means the two lie on opposite
    // signs of the double cover, where q and -q are the same rotation.
    static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quat Normalize(Quat q);
    Quat normalized() const { return Normalize(*this); }
};

// Hamilton product; the order matters. With a a 90 degree turn about z, (0, 0, 0.7071, 0.7071),
// and b one about x, (0.7071, 0, 0, 0.7071), a * b is (0.5, 0.5, 0.5, 0.5) but b * a is (0.5,
// -0.5, 0.5, 0.5). Nothing is renormalised, so rounding builds up over long chains.
constexpr Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
Vec3 operator*(Quat q, Vec3 v);
// Puts b on the right, so b acts first, in the local frame of a. To turn about the outer axes,
// write a = b * a instead.
inline Quat& operator*=(Quat& a, Quat b) { return a = a * b; }
// Both ends are tested because q and -q describe the same rotation and their dot product is near
// -1. Operands must have unit length, or the dot product no longer measures an angle. The limit of
// 1 - 1e-6 on the half-angle cosine makes rotations less than about 0.16 degrees apart equal.
constexpr bool operator==(Quat a, Quat b) {
    float d = Quat::Dot(a, b);
    return d > 1.0f - 1e-6f || d < -1.0f + 1e-6f;
}

inline constexpr Quat Quat::identity{0, 0, 0, 1};

// --------------------------------------------------------------------------------------- Color
// r, g, b, a in 0..1 (values outside are kept, e.g. for HDR tints).
struct Color {
    // Alpha starts at 1, so Color() is opaque black and equals Color::black, not Color::clear.
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Explicit in both directions, so a Vec4 never turns into a colour unnoticed; r, g, b, a map
    // to x, y, z, w.
    constexpr explicit Color(Vec4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vec4() const { return {r, g, b, a}; }

    static const Color red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear;

    constexpr float& operator[](int i) { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    constexpr float operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }

    // The weights add up to 1, so white gives 1 and a neutral grey gives its own level. Pure green
    // gives 0.587 and pure blue 0.114. Alpha is ignored.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const;

    static Color Lerp(Color a, Color b, float t); // t clamped to [0, 1]
    static Color LerpUnclamped(Color a, Color b, float t);
    // h, s, v in 0..1; h wraps. Alpha of the result is 1.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v);
};

// Alpha takes part and nothing is clamped: red + green is (1, 1, 0, 2). Restore or clamp alpha
// where the sum will be used for blending.
constexpr Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
constexpr Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
// Component-wise tint, alpha included: white leaves a colour unchanged, and two alphas of 0.5 give
// 0.25.
constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Fades alpha too: white * 0.5f is (0.5, 0.5, 0.5, 0.5), a half-transparent grey. To darken only,
// set alpha back afterwards.
constexpr Color operator*(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
constexpr Color operator*(float s, Color a) { return a * s; }
constexpr Color operator/(Color a, float s) { return {a.r / s, a.g / s, a.b / s, a.a / s}; }
// Borrows the Vec4 tolerance and so compares alpha as well. One step of an 8-bit channel, about
// 0.0039, is far above 1e-5 and still counts as different.
constexpr bool operator==(Color a, Color b) { return Vec4(a) == Vec4(b); }

inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
// Slightly warmer than the pure mix, so it does not compare equal to Color(1, 1, 0).
inline constexpr Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
// Differs from black in alpha alone.
inline constexpr Color Color::clear{0, 0, 0, 0};

// ---------------------------------------------------------------------------------------- Rect
// An axis-aligned rectangle from its lower corner (x, y) and its size; used for sprite cuts,
// UI rectangles and screen areas. A negative size is kept as given (min/max then swap roles).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vec2 position, Vec2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    // Takes corners but stores a size: MinMaxRect(2, 3, 10, 8) holds x = 2, y = 3, width = 8,
    // height = 5. Since xMax() adds the width back, it can differ from the given xmax by rounding.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    // Computed on each call, so changing x moves the whole rectangle rather than just its left
    // edge.
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 position() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }

    // Lower and left edges inside, upper and right edges outside, so tiled rects never both
    // claim a point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Strict comparisons make rectangles that merely share an edge not overlap: for x ranges 0..2
    // and 2..4 the test 2 < 2 fails. Both this and Contains take x and y as the lower edges, so
    // they expect non-negative sizes; with a negative width or height Contains is false for every
    // point.
    constexpr bool Overlaps(Rect o) const {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    // Position and size are each compared with the Vec2 tolerance, not bit for bit.
    friend constexpr bool operator==(Rect a, Rect b) { return a.position() == b.position() && a.size() == b.size(); }
};

// ---------------------------------------------------------------------------------------- Mat4
struct Mat4 {
    // A fresh Mat4 is the identity, not zero, so code that sums into one must clear the diagonal
    // first. With column vectors the translation sits in m[12], m[13] and m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // column-major

    static const Mat4 identity;

    // Arguments are row then column, the reverse of the storage nesting: (0, 3) is m[12], the x
    // translation. Indices are not checked; both must be 0 to 3.
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    Vec4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    // A row is spread through the array in steps of 4: row 3 reads m[3], m[7], m[11] and m[15].
    Vec4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }

    static Mat4 Translate(Vec3 t);
    static Mat4 Rotate(Quat q);
    static Mat4 Scale(Vec3 s);
    // Equals Translate(t) * Rotate(r) * Scale(s), since the rightmost factor acts first. With t =
    // (10, 0, 0), no rotation and a scale of 2, the point (1, 0, 0) goes to (12, 0, 0), not (22,
    // 0, 0).
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s); // scale, then rotate, then translate
    // OpenGL clip space (camera looking down -z, depth -1..1); fovY in degrees.
    static Mat4 Perspective(float fovY, float aspect, float zNear, float zFar);
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Mat4 inverse() const;   // the identity for a singular matrix
    Mat4 transpose() const;
    Vec3 MultiplyPoint(Vec3 p) const;     // with the perspective divide
    // Gives the same point as MultiplyPoint when the bottom row is (0, 0, 0, 1), as for a TRS
    // matrix; a projection matrix needs the divide.
    Vec3 MultiplyPoint3x4(Vec3 p) const;  // affine part only
    // Leaves translation out but keeps scale, so the length may change. Surface normals under
    // non-uniform scale need the inverse transpose to stay perpendicular.
    Vec3 MultiplyVector(Vec3 v) const;    // upper 3x3 only
    Quat rotation() const;                // of the upper 3x3, assumed orthonormal up to scale
};

Mat4 operator*(const Mat4& a, const Mat4& b);
Vec4 operator*(const Mat4& a, Vec4 v);
bool operator==(const Mat4& a, const Mat4& b); // element-wise within 1e-5

// The empty braces pick up the default member initialiser of m, which is already the identity.
inline constexpr Mat4 Mat4::identity{};

// ------------------------------------------------------------------------------------- noise
// Classic 2D gradient noise remapped to about 0..1 (it can step slightly outside); equal inputs
// give equal outputs, and it is 0.5 at integer lattice points.
float PerlinNoise(float x, float y);

} // namespace nb

// Lets Int2 be a key in unordered containers. The float vectors could not follow this pattern,
// because their tolerant equality would have to give nearby values the same hash.
template <> struct std::hash<nb::Int2> {
    size_t operator()(nb::Int2 v) const noexcept {
        // Packs x into the upper and y into the lower 32 bits, so distinct pairs give distinct
        // 64-bit keys. Going through uint32_t first stops a negative y from sign-extending over x:
        // (1, -1) becomes 0x00000001FFFFFFFF.
        return std::hash<uint64_t>()((uint64_t(uint32_t(v.x)) << 32) | uint32_t(v.y));
    }
};
template <> struct std::hash<nb::Int3> {
    size_t operator()(nb::Int3 v) const noexcept {
        // Three 32-bit values do not fit in 64 bits, so they are folded in turn and different keys
        // may collide; operator== settles those cases. The cast keeps negative values from filling
        // the upper half.
        uint64_t h = uint32_t(v.x);
        // Multiplication binds tighter than ^, so h is scaled first and the next component mixed
        // in after. That makes the result depend on component order. Unsigned overflow wraps,
        // which is well defined.
        h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(v.y);
        h = h * 0x9E3779B97F4A7C15ull ^ uint32_t(v.z);
        return std::hash<uint64_t>()(h);
    }
};

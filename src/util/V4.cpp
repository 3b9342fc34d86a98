/*
 * Returns a new Vec4 from each function, so a caller must use the result: the vector passed in
 * stays as it was.
 */
#include "util/V4.h"

namespace nb {

Vec4 V4::X(Vec4 v, float x) { return {x, v.y, v.z, v.w}; }
Vec4 V4::Y(Vec4 v, float y) { return {v.x, y, v.z, v.w}; }
Vec4 V4::Z(Vec4 v, float z) { return {v.x, v.y, z, v.w}; }
Vec4 V4::W(Vec4 v, float w) { return {v.x, v.y, v.z, w}; }
Vec4 V4::Xy(Vec4 v, float x, float y) { return {x, y, v.z, v.w}; }
Vec4 V4::Xz(Vec4 v, float x, float z) { return {x, v.y, z, v.w}; }
// Components that are not named keep their place: Xw of (1, 2, 3, 4) with 5 and 6 gives (5, 2, 3,
// 6).
Vec4 V4::Xw(Vec4 v, float x, float w) { return {x, v.y, v.z, w}; }
Vec4 V4::Yz(Vec4 v, float y, float z) { return {v.x, y, z, v.w}; }
Vec4 V4::Yw(Vec4 v, float y, float w) { return {v.x, y, v.z, w}; }
Vec4 V4::Zw(Vec4 v, float z, float w) { return {v.x, v.y, z, w}; }
Vec4 V4::Xyz(Vec4 v, float x, float y, float z) { return {x, y, z, v.w}; }
Vec4 V4::Xyw(Vec4 v, float x, float y, float w) { return {x, y, v.z, w}; }
Vec4 V4::Xzw(Vec4 v, float x, float z, float w) { return {x, v.y, z, w}; }
Vec4 V4::Yzw(Vec4 v, float y, float z, float w) { return {v.x, y, z, w}; }
Vec4 V4::Mul(Vec4 a, Vec4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
// No divisor is tested; 1 / 0 gives infinity and 0 / 0 NaN, without disturbing the other
// components.
Vec4 V4::Div(Vec4 a, Vec4 b) { return {a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w}; }

} // namespace nb

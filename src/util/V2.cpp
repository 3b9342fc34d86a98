/*
 * Builds new vectors from copies of its arguments, so the caller's vectors stay unchanged.
 */
#include "util/V2.h"

namespace nb {

Vec2 V2::X(Vec2 v, float x) { return {x, v.y}; }
Vec2 V2::Y(Vec2 v, float y) { return {v.x, y}; }
Vec2 V2::Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 V2::Div(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }

} // namespace nb

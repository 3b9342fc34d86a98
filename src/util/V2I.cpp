/*
 * Hands each component to WrapMul or SafeDiv, since plain int arithmetic is undefined on overflow
 * or a zero divisor.
 */
#include "util/V2I.h"

#include "util/IntMath.h"

namespace nb {

Int2 V2I::X(Int2 v, int x) { return {x, v.y}; }
Int2 V2I::Y(Int2 v, int y) { return {v.x, y}; }
Int2 V2I::Mul(Int2 a, Int2 b) { return {WrapMul(a.x, b.x), WrapMul(a.y, b.y)}; }
Int2 V2I::Div(Int2 a, Int2 b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y)}; }

} // namespace nb

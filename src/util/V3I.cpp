/*
 * Builds new Int3 values and leaves the arguments unchanged; products and quotients go through
 * WrapMul and SafeDiv per component, because plain int overflow and division by zero are
 * undefined.
 */
#include "util/V3I.h"

#include "util/IntMath.h"

namespace nb {

Int3 V3I::X(Int3 v, int x) { return {x, v.y, v.z}; }
Int3 V3I::Y(Int3 v, int y) { return {v.x, y, v.z}; }
Int3 V3I::Z(Int3 v, int z) { return {v.x, v.y, z}; }
Int3 V3I::Xy(Int3 v, int x, int y) { return {x, y, v.z}; }
Int3 V3I::Xz(Int3 v, int x, int z) { return {x, v.y, z}; }
Int3 V3I::Yz(Int3 v, int y, int z) { return {v.x, y, z}; }
Int3 V3I::Mul(Int3 a, Int3 b) { return {WrapMul(a.x, b.x), WrapMul(a.y, b.y), WrapMul(a.z, b.z)}; }
Int3 V3I::Div(Int3 a, Int3 b) { return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)}; }

} // namespace nb

// Integer arithmetic with the library's overflow rules, shared by the integer vector helpers:
// products wrap, and a quotient never traps (zero divisor gives 0, INT_MIN / -1 wraps).
//
// Depends on: the standard library only.
#pragma once

#include <climits>
#include <cstdint>

namespace nb {

inline int WrapMul(int a, int b) { return int(uint32_t(a) * uint32_t(b)); } // mod 2^32

inline int SafeDiv(int a, int b) { // truncated toward zero
    if (b == 0) return 0;
    if (a == INT_MIN && b == -1) return INT_MIN;
    return a / b;
}

} // namespace nb

// Generator for the sign-pattern vector constants of V2, V2I, V3, V3I and V4: every vector
// whose components are each -1, 0 or +1, named one letter per component (x, y, z, w in turn):
// n for -1, z for 0, p for +1. So np is (-1, 1) and zpn is (0, 1, -1).
//
// NB_SIGN_PATTERNS_<k>(F) calls the macro F(l1, ..., lk) once per pattern, in the lexical
// order of n, z, p (nn, nz, np, zn, ... pp), and NB_SIGN_<letter> is the component value.
// Written as a generator so the 9 + 9 + 27 + 27 + 81 names cannot drift from their values.
//
// Depends on: nothing.
#pragma once

#define NB_SIGN_n -1
#define NB_SIGN_z 0
#define NB_SIGN_p 1

#define NB_SIGN_PATTERNS_1(F, ...)                                                                           \
    F(__VA_ARGS__ __VA_OPT__(, ) n) F(__VA_ARGS__ __VA_OPT__(, ) z) F(__VA_ARGS__ __VA_OPT__(, ) p)
#define NB_SIGN_PATTERNS_2(F, ...)                                                                           \
    NB_SIGN_PATTERNS_1(F, __VA_ARGS__ __VA_OPT__(, ) n)                                                      \
    NB_SIGN_PATTERNS_1(F, __VA_ARGS__ __VA_OPT__(, ) z)                                                      \
    NB_SIGN_PATTERNS_1(F, __VA_ARGS__ __VA_OPT__(, ) p)
#define NB_SIGN_PATTERNS_3(F, ...)                                                                           \
    NB_SIGN_PATTERNS_2(F, __VA_ARGS__ __VA_OPT__(, ) n)                                                      \
    NB_SIGN_PATTERNS_2(F, __VA_ARGS__ __VA_OPT__(, ) z)                                                      \
    NB_SIGN_PATTERNS_2(F, __VA_ARGS__ __VA_OPT__(, ) p)
#define NB_SIGN_PATTERNS_4(F, ...)                                                                           \
    NB_SIGN_PATTERNS_3(F, __VA_ARGS__ __VA_OPT__(, ) n)                                                      \
    NB_SIGN_PATTERNS_3(F, __VA_ARGS__ __VA_OPT__(, ) z)                                                      \
    NB_SIGN_PATTERNS_3(F, __VA_ARGS__ __VA_OPT__(, ) p)

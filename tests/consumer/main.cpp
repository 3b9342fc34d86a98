// Uses the part of numbrawl's utility layer that stands without the engine, from outside: its
// include folders and its link come with nb_pure.
#include "util/M.h"
#include "util/TypeCast.h"
#include "util/V3.h"

#include <cstdio>

int main() {
    const bool rounded = nb::M::Round(2.5f) == 2 && nb::M::Round(3.5f) == 4;
    const bool text = nb::TypeCast::Str(nb::Vec3(1.5f, -2, 0)) == "(1.5, -2, 0)";
    const bool vector = nb::V3::Dis(nb::Vec3(0, 3, 0), nb::Vec3(4, 0, 0)) == 5;
    if (rounded && text && vector) return 0;
    std::printf("numbrawl_consumer: rounded %d, text %d, vector %d\n", rounded, text, vector);
    return 1;
}

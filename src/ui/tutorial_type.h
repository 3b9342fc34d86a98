// TutorialType: the kinds of gesture a tutorial can show. Declared for the scenes' use; no
// component reads it.
//
// Depends on: nothing.
#pragma once

#include <cstdint>

namespace nb {

enum class TutorialType : int32_t { Line = 0, Infinity = 1, TapToPlay = 2, InputName = 3 };

} // namespace nb

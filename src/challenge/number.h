// Number: the digit a draggable number block shows.
//
// Depends on: core/mb.h.
#pragma once

#include "core/mb.h"

namespace nb {

class Number : public MB {
  public:
    int number = 0;
};

} // namespace nb

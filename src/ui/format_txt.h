// FormatTxt: a UI text that shows one number through a format.
//
//   hudScore->format = "SCORE (data)";  hudScore->Data(12.5f);   // "SCORE 12.5"
//
// "(data)" in format is replaced by the number in the float text form (core/type_cast.h); a
// format without it gets the number appended. Without txt, Data does nothing.
//
// Depends on: core/mb.h, platform/ui/graphic.h (Text), core/a.h (A::Format).
#pragma once

#include "core/mb.h"
#include "platform/ui/graphic.h"

#include <string>

namespace nb {

class FormatTxt : public MB {
  public:
    Ref<Text> txt;
    std::string format = "(data)";

    void Data(float data);
};

} // namespace nb

// AText: the text helpers of the accessor class A: the minutes-and-seconds text of a time and
// key-replacement formatting.
//
//   TimeStr(75.9)                          "01:15": whole seconds as "hh:mm:ss" (days as
//                                          "d.hh:mm:ss") with the first three characters cut,
//                                          so an hour or more loses its hour digits; "" for a
//                                          time that is not a finite number
//   Format("Level {0}", {"{0}", "7"})      "Level 7"
//   Format("Score ", {"{0}", "12"})        "Score 12": one pair whose key is absent appends
//   Format("a b", {"a", "1", "b", "2", "c"}) "1 2": several pairs replace only, an odd last
//                                          entry is ignored
// An empty key is a caller error (nb::UsageError).
//
// Depends on: platform/errors.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nb {

class AText {
  public:
    static std::string TimeStr(float time);
    static std::string Format(std::string_view format, const std::vector<std::string>& keyDatas);
};

} // namespace nb

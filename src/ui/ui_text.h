// Text helpers of the screen widgets: the HUD clock's minutes-and-seconds form and the one-key
// replacement of formatted texts.
//
//   TimeStr(75.9f)                       "01:15"   (whole seconds; hours cut away)
//   FormatKey("LEVEL (data)", "(data)", "4")   "LEVEL 4"
//   FormatKey("Score ", "(data)", "12")        "Score 12"  (no key: the value is appended)
//
// Depends on: nothing but the standard library.
#pragma once

#include <string>
#include <string_view>

namespace nb {

// floor(time) as "hh:mm:ss" without its first three characters; negative times read as 0.
std::string TimeStr(float time);

// Every occurrence of key replaced by value; when key does not occur, value appended.
std::string FormatKey(std::string format, std::string_view key, std::string_view value);

} // namespace nb

// Outside text (a typed value, a stored one) made safe to print inside a one-line message.
//
//   Echo("\x1b[31m")       "\x1B[31m": control bytes written out as \xNN
//   Echo(oneMegabyte)      its first 80 characters, then "..."
//
// Control bytes (ESC, newline, NUL, DEL ...) become \xNN, so a value can neither break the line
// nor drive the terminal; a value longer than `characters` (UTF-8 characters, never a sequence
// cut in two) is cut there, with "..." after it.
//
// Depends on: the standard library only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nb {

inline constexpr std::size_t kEchoedCharacters = 80;

std::string Echo(std::string_view value, std::size_t characters = kEchoedCharacters);

} // namespace nb

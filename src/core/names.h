// The rival name pool, A::Names: 200 single words, given names and surnames in alternation
// ("Guy", "Hawkins", "Brittany", …), built once per process. "Craig" and "Lindsey" are listed
// twice, so it holds 198 different words; the leaderboard draws one word per rival.
//
// Depends on: the standard library.
#pragma once

#include <string>
#include <vector>

namespace nb {

const std::vector<std::string>& NamePool();

} // namespace nb

#include "util/Rgx.h"

#include <map>
#include <regex>

namespace nb {
namespace {

const std::regex& Compiled(std::string_view pattern) {
    // Bounded so that patterns built from data cannot grow it without end.
    constexpr size_t kMaxCached = 64;
    thread_local std::map<std::string, std::regex, std::less<>> cache;
    auto found = cache.find(pattern);
    if (found != cache.end()) return found->second;
    std::regex compiled{std::string(pattern), std::regex::ECMAScript};
    if (cache.size() >= kMaxCached) cache.clear();
    return cache.emplace(std::string(pattern), std::move(compiled)).first->second;
}

} // namespace

bool Rgx::IsMatch(std::string_view input, std::string_view pattern) {
    return std::regex_search(input.begin(), input.end(), Compiled(pattern));
}

std::string Rgx::Replace(std::string_view input, std::string_view pattern, std::string_view replacement) {
    std::string result;
    std::regex_replace(std::back_inserter(result), input.begin(), input.end(), Compiled(pattern),
                       std::string(replacement));
    return result;
}

std::vector<std::string> Rgx::Split(std::string_view input, std::string_view pattern) {
    std::vector<std::string> pieces;
    auto pieceStart = input.begin();
    using Iterator = std::regex_iterator<std::string_view::const_iterator>;
    for (Iterator it(input.begin(), input.end(), Compiled(pattern)), end; it != end; ++it) {
        auto matchStart = input.begin() + it->position(0);
        pieces.emplace_back(pieceStart, matchStart);
        pieceStart = matchStart + it->length(0);
    }
    pieces.emplace_back(pieceStart, input.end());
    return pieces;
}

} // namespace nb

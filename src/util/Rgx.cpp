#include "util/Rgx.h"

#include <re2/re2.h>

#include <map>
#include <memory>
#include <regex>

namespace nb {
namespace {

// The ECMAScript meanings of ".", "\s" and "\S" in RE2's own spelling; everything else is
// passed on as written. Classes are followed with RE2's rules, so that a "." inside one stays
// a literal.
std::string ToEngineSyntax(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size() + 16);
    bool inClass = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '\\' && next == 'Q') { // a literal run: copied up to and with its "\E"
            size_t end = pattern.find("\\E", i + 2);
            end = end == std::string_view::npos ? pattern.size() : end + 2;
            out.append(pattern.substr(i, end - i));
            i = end - 1;
        } else if (c == '\\' && (next == 's' || next == 'S')) {
            const char* space = next == 's' ? "[:space:]" : "[:^space:]";
            out += inClass ? std::string(space) : "[" + std::string(space) + "]";
            ++i;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            out += c;
            out += next;
            ++i;
        } else if (inClass) {
            size_t named = c == '[' && next == ':' ? pattern.find(":]", i + 2) : std::string_view::npos;
            if (named != std::string_view::npos) { // "[:alpha:]" inside a class
                out.append(pattern.substr(i, named + 2 - i));
                i = named + 1;
                continue;
            }
            if (c == ']') inClass = false;
            out += c;
        } else if (c == '[') {
            inClass = true;
            out += c;
            if (i + 1 < pattern.size() && pattern[i + 1] == '^') out += pattern[++i];
            if (i + 1 < pattern.size() && pattern[i + 1] == ']') out += pattern[++i];
        } else if (c == '.') {
            out += "[^\\n\\r]";
        } else {
            out += c;
        }
    }
    return out;
}

std::regex_constants::error_type ErrorType(RE2::ErrorCode code) {
    namespace rc = std::regex_constants;
    switch (code) {
    case RE2::ErrorBadEscape:
    case RE2::ErrorTrailingBackslash:
        return rc::error_escape;
    case RE2::ErrorBadCharClass:
        return rc::error_ctype;
    case RE2::ErrorBadCharRange:
        return rc::error_range;
    case RE2::ErrorMissingBracket:
        return rc::error_brack;
    case RE2::ErrorMissingParen:
    case RE2::ErrorUnexpectedParen:
        return rc::error_paren;
    case RE2::ErrorRepeatArgument:
    case RE2::ErrorRepeatOp:
        return rc::error_badrepeat;
    case RE2::ErrorRepeatSize:
        return rc::error_badbrace;
    case RE2::ErrorPatternTooLarge:
        return rc::error_space;
    default:
        return rc::error_complexity; // bad group syntax, bad bytes, the engine's own limits
    }
}

const RE2& Compiled(std::string_view pattern) {
    // Bounded so that patterns built from data cannot grow it without end.
    constexpr size_t kMaxCached = 64;
    thread_local std::map<std::string, std::unique_ptr<RE2>, std::less<>> cache;
    auto found = cache.find(pattern);
    if (found != cache.end()) return *found->second;
    RE2::Options options;
    options.set_encoding(RE2::Options::EncodingLatin1); // bytes, as the standard engine's char
    options.set_log_errors(false);                      // reported by the exception instead
    auto compiled = std::make_unique<RE2>(ToEngineSyntax(pattern), options);
    if (!compiled->ok()) throw std::regex_error(ErrorType(compiled->error_code()));
    if (cache.size() >= kMaxCached) cache.clear();
    return *cache.emplace(std::string(pattern), std::move(compiled)).first->second;
}

// Calls onMatch(groups) for every match from left to right; groups[0] is the match and the
// rest the first `groupCount` groups. An empty match moves the search on one character.
template <class OnMatch>
void ForEachMatch(const RE2& re, std::string_view input, int groupCount, OnMatch onMatch) {
    std::vector<re2::StringPiece> groups(size_t(groupCount) + 1);
    const re2::StringPiece text(input.data(), input.size());
    size_t from = 0;
    while (from <= input.size() &&
           re.Match(text, from, input.size(), RE2::UNANCHORED, groups.data(), int(groups.size()))) {
        onMatch(groups);
        const size_t start = size_t(groups[0].data() - input.data());
        const size_t end = start + groups[0].size();
        from = end > start ? end : end + 1;
    }
}

std::string_view View(const re2::StringPiece& piece) { return {piece.data(), piece.size()}; }

// The replacement for one match, with its "$" forms expanded; `before` is the text between the
// previous match and this one.
void AppendReplacement(std::string& out, std::string_view replacement,
                       const std::vector<re2::StringPiece>& groups, std::string_view before,
                       std::string_view after) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        if (c != '$' || i + 1 == replacement.size()) {
            out += c;
            continue;
        }
        const char next = replacement[i + 1];
        if (next == '$') {
            out += '$';
        } else if (next == '&') {
            out += View(groups[0]);
        } else if (next == '`') {
            out += before;
        } else if (next == '\'') {
            out += after;
        } else if (digit(next)) {
            // One or two digits, as the standard engine reads them.
            size_t number = size_t(next - '0');
            if (i + 2 < replacement.size() && digit(replacement[i + 2])) {
                number = number * 10 + size_t(replacement[i + 2] - '0');
                ++i;
            }
            if (number < groups.size()) out += View(groups[number]);
        } else {
            out += '$';
            continue; // the character after it is copied as it is
        }
        ++i;
    }
}

} // namespace

bool Rgx::IsMatch(std::string_view input, std::string_view pattern) {
    const re2::StringPiece text(input.data(), input.size());
    return Compiled(pattern).Match(text, 0, text.size(), RE2::UNANCHORED, nullptr, 0);
}

std::string Rgx::Replace(std::string_view input, std::string_view pattern, std::string_view replacement) {
    const RE2& re = Compiled(pattern);
    // Groups are worked out only when the replacement may name one: it keeps the fast path.
    const bool namesGroups = replacement.find('$') != std::string_view::npos;
    std::string result;
    size_t kept = 0; // the input up to here is already in result
    ForEachMatch(re, input, namesGroups ? re.NumberOfCapturingGroups() : 0, [&](const auto& groups) {
        const size_t start = size_t(groups[0].data() - input.data());
        const size_t end = start + groups[0].size();
        const std::string_view before = input.substr(kept, start - kept);
        result += before;
        AppendReplacement(result, replacement, groups, before, input.substr(end));
        kept = end;
    });
    result += input.substr(kept);
    return result;
}

std::vector<std::string> Rgx::Split(std::string_view input, std::string_view pattern) {
    std::vector<std::string> pieces;
    size_t pieceStart = 0;
    ForEachMatch(Compiled(pattern), input, 0, [&](const auto& groups) {
        const size_t start = size_t(groups[0].data() - input.data());
        pieces.emplace_back(input.substr(pieceStart, start - pieceStart));
        pieceStart = start + groups[0].size();
    });
    pieces.emplace_back(input.substr(pieceStart));
    return pieces;
}

} // namespace nb

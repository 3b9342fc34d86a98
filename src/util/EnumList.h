// Lists the values and names of an enumeration, which C++ cannot enumerate by itself.
//
// Declare the list once, at namespace scope beside the enum (inside namespace nb):
//     enum class RoadDir { LD, FD, RD };
//     NB_ENUM_LIST(RoadDir, LD, FD, RD)
// Then EnumList<RoadDir>::Values() and ::Names() give the values in ascending underlying value
// and their names in the same order. A.EnumArr, A.EnumStrArr and Rnd.Enum read these lists.
//
// Depends on: the standard library only.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nb {

template <class T> struct EnumList; // specialised by NB_ENUM_LIST

template <class T>
concept ListedEnum = requires {
    EnumList<T>::Values();
};

namespace detail {

// Pairs values with the names of the stringised list ("A, B, C") and orders both by value.
template <class T>
std::pair<std::vector<T>, std::vector<std::string>> SortedEnum(std::vector<T> values, std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        size_t first = item.find_first_not_of(" \t\n"), last = item.find_last_not_of(" \t\n");
        names.emplace_back(first == std::string_view::npos ? "" : item.substr(first, last - first + 1));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    std::vector<size_t> order(values.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::pair<std::vector<T>, std::vector<std::string>> sorted;
    for (size_t i : order) {
        sorted.first.push_back(values[i]);
        sorted.second.push_back(i < names.size() ? names[i] : std::string{});
    }
    return sorted;
}

} // namespace detail
} // namespace nb

#define NB_ENUM_LIST(EnumType, ...)                                                                          \
    template <> struct EnumList<EnumType> {                                                                  \
        static const std::pair<std::vector<EnumType>, std::vector<std::string>>& Lists() {                   \
            static const auto lists = detail::SortedEnum<EnumType>(                                          \
                [] {                                                                                         \
                    using enum EnumType;                                                                     \
                    return std::vector<EnumType>{__VA_ARGS__};                                               \
                }(),                                                                                         \
                #__VA_ARGS__);                                                                               \
            return lists;                                                                                    \
        }                                                                                                    \
        static const std::vector<EnumType>& Values() { return Lists().first; }                               \
        static const std::vector<std::string>& Names() { return Lists().second; }                            \
    };

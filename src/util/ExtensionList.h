// ExtensionList: element helpers over a list (std::vector), the list first: wrapped and
// from-the-end indexing, copies, conversions, concatenation and parsing of text lists.
// ExtensionArray (util/ExtensionArray.h) offers the same over arrays, returning new arrays.
//
// RepIdx and Last on an empty list, and Last past the front, throw std::out_of_range; the
// checked TypeCast throws nb::CastError for an element that is not of the target type.
//
// Depends on: util/AList.h (Add2List), util/ExtensionString.h (RmvWhiteSpace),
// util/TypeCast.h (the text forms Print writes), platform/log.h, platform/ref.h.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/errors.h"
#include "platform/log.h"
#include "platform/ref.h"
#include "util/AList.h"
#include "util/ExtensionString.h"
#include "util/TypeCast.h"

namespace nb {

class ExtensionList {
  public:
    template <class T> static bool IsEmpty(const std::vector<T>& a) { return a.empty(); }
    template <class T> static std::vector<T> Cln(const std::vector<T>& a) { return a; }

    // The element at idx wrapped into the list: -1 is the last element, count the first.
    template <class T> static const T& RepIdx(const std::vector<T>& a, int idx) {
        if (a.empty()) throw std::out_of_range("RepIdx: the list is empty");
        int n = int(a.size());
        return a[size_t(((idx % n) + n) % n)];
    }

    // Counting from the end: Last(a, 0) is the last element, Last(a, 1) the one before.
    template <class T> static const T& Last(const std::vector<T>& a, int idx = 0) {
        int i = int(a.size()) - 1 - idx;
        if (idx < 0 || i < 0) {
            throw std::out_of_range("Last: index " + std::to_string(idx) + " from the end of a list of " +
                                    std::to_string(a.size()));
        }
        return a[size_t(i)];
    }

    template <class T, class F> static auto TypeCast(const std::vector<T>& a, F func) {
        std::vector<std::decay_t<std::invoke_result_t<F, const T&>>> result;
        result.reserve(a.size());
        for (const T& e : a)
            result.push_back(func(e));
        return result;
    }

    // Writes the elements' texts joined by separator to the application log.
    template <class T> static void Print(const std::vector<T>& a, std::string_view separator = ", ") {
        std::string joined;
        for (size_t i = 0; i < a.size(); ++i) {
            if (i > 0) joined += separator;
            joined += Text(a[i]);
        }
        Log::Info(joined);
    }

    // Every element converted to T2: pointers and Refs by a checked cast (a missing element
    // stays missing, one of another type throws nb::CastError), other values by static_cast.
    template <class T1, class T2> static std::vector<T2> TypeCast(const std::vector<T1>& a) {
        std::vector<T2> result;
        result.reserve(a.size());
        for (const T1& e : a)
            result.push_back(CastOne<T2>(e));
        return result;
    }

    // Appends add to a and returns a itself.
    template <class T> static std::vector<T>& Add(std::vector<T>& a, const std::vector<T>& add) {
        return AList::Add2List(a, add);
    }

    // func of every text that is not empty, in order; empty texts are skipped.
    template <class F> static auto Parse(const std::vector<std::string>& a, F func) {
        std::vector<std::decay_t<std::invoke_result_t<F, const std::string&>>> result;
        for (const std::string& text : a) {
            if (!text.empty()) result.push_back(func(text));
        }
        return result;
    }

    static std::vector<std::string> RmvNull(const std::vector<std::string>& a) {
        return Parse(a, [](const std::string& s) { return s; });
    }

    // Empty texts dropped, white space removed from the rest (a text of only spaces stays, empty).
    static std::vector<std::string> RmvSpc(const std::vector<std::string>& a) {
        return Parse(a, [](const std::string& s) { return ExtensionString::RmvWhiteSpace(s); });
    }

    static std::string RmvSpcStr(const std::vector<std::string>& a, std::string_view separator) {
        std::string joined;
        bool first = true;
        for (const std::string& s : RmvSpc(a)) {
            if (!first) joined += separator;
            joined += s;
            first = false;
        }
        return joined;
    }

  private:
    template <class T> static std::string Text(const T& e) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(e));
        } else if constexpr (requires { nb::TypeCast::Str(e); }) {
            return nb::TypeCast::Str(e);
        } else {
            std::ostringstream out;
            out << e;
            return out.str();
        }
    }

    template <class T> struct IsRef : std::false_type {};
    template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };

    template <class T2, class T1> static T2 CastOne(const T1& e) {
        if constexpr (std::is_pointer_v<T1> && std::is_pointer_v<T2> && !std::is_convertible_v<T1, T2>) {
            if (!e) return nullptr;
            T2 cast = dynamic_cast<T2>(e);
            if (!cast) throw CastError(std::string("TypeCast: an element is not a ") + typeid(T2).name());
            return cast;
        } else if constexpr (IsRef<T1>::value && IsRef<T2>::value) {
            if (!e) return T2{};
            T2 cast = e.template As<typename IsRef<T2>::Target>();
            if (!cast) throw CastError(std::string("TypeCast: an element is not a ") + typeid(T2).name());
            return cast;
        } else {
            return static_cast<T2>(e);
        }
    }
};

} // namespace nb

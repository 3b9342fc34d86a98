// ExtensionOther: presence and default-value tests for any receiver.
//
//   Null(a) / NotNull(a)   pointers, Ref<T>, shared_ptr, optional: missing or not; values are
//                          always present
//   IsDefault<T>(a)        every field zero for the value types (Vec2/3/4, Int2/3, Quat, Color,
//                          Rect, numbers, bool; a colour compares each channel exactly, so only
//                          (0, 0, 0, 0) is default; the zero Quat is not the identity), missing
//                          for handles, empty for text, otherwise a == T{}
//
// Depends on: platform/values.h, platform/ref.h.
#pragma once

#include "platform/ref.h"
#include "platform/values.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace nb {

class ExtensionOther {
    template <class T> struct IsHandle : std::false_type {};
    template <class T> struct IsHandle<T*> : std::true_type {};
    template <class T> struct IsHandle<Ref<T>> : std::true_type {};
    template <class T> struct IsHandle<std::shared_ptr<T>> : std::true_type {};
    template <class T> struct IsHandle<std::optional<T>> : std::true_type {};

  public:
    template <class T> static bool Null(const T& a) {
        if constexpr (IsHandle<std::remove_cvref_t<T>>::value)
            return !a;
        else
            return false;
    }
    template <class T> static bool NotNull(const T& a) { return !Null(a); }

    template <class T> static bool IsDefault(const T& a) {
        using V = std::remove_cvref_t<T>;
        if constexpr (IsHandle<V>::value)
            return !a;
        else if constexpr (std::is_same_v<V, Color>)
            return a.r == 0 && a.g == 0 && a.b == 0 && a.a == 0;
        else if constexpr (std::is_same_v<V, Quat> || std::is_same_v<V, Vec4>)
            return a.x == 0 && a.y == 0 && a.z == 0 && a.w == 0;
        else if constexpr (std::is_same_v<V, Vec3> || std::is_same_v<V, Int3>)
            return a.x == 0 && a.y == 0 && a.z == 0;
        else if constexpr (std::is_same_v<V, Vec2> || std::is_same_v<V, Int2>)
            return a.x == 0 && a.y == 0;
        else if constexpr (std::is_same_v<V, Rect>)
            return a.x == 0 && a.y == 0 && a.width == 0 && a.height == 0;
        else if constexpr (std::is_same_v<V, std::string>)
            return a.empty();
        else
            return a == V{};
    }
};

} // namespace nb

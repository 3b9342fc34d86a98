// AList: the generic list helpers of the accessor class A (A derives from AList, so they read
// A::Shuffle, A::GetNearIdx …): swapping, shuffling, concatenation, enum value lists, the
// nearest-element search and distance sort, and look-ups of the live objects of a kind.
//
// Distances come from two traits, the counterpart of a type-keyed table of distance functions:
//   DisFunc<T>::Dis(a, b)       distance between two elements: ints, floats, the vector types,
//                               and scene objects, placements and components (pointers or Refs)
//                               by their world positions;
//   PosDisFunc<T>::Dis(a, p)    distance between an element and a point: Vec3 and the scene kinds.
// A type without one gives "no result" (-1, or an empty optional). A missing or destroyed
// scene element is at not-a-number distance: never the nearest, sorted last.
//
// Depends on: util/Rnd.h, util/EnumList.h, platform/scene_object.h, platform/reflection.h,
// platform/ref.h, platform/values.h.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ref.h"
#include "platform/reflection.h"
#include "platform/scene_object.h"
#include "platform/values.h"
#include "util/EnumList.h"
#include "util/Rnd.h"

namespace nb {

template <class T> struct DisFunc;    // static float Dis(const T& a, const T& b)
template <class T> struct PosDisFunc; // static float Dis(const T& a, Vec3 p)

template <> struct DisFunc<int> {
    static float Dis(int a, int b) { return float(std::llabs(int64_t(a) - int64_t(b))); }
};
template <> struct DisFunc<float> {
    static float Dis(float a, float b) { return std::fabs(a - b); }
};
template <> struct DisFunc<Vec2> {
    static float Dis(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }
};
template <> struct DisFunc<Vec3> {
    static float Dis(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }
};
template <> struct DisFunc<Vec4> {
    static float Dis(Vec4 a, Vec4 b) { return Vec4::Distance(a, b); }
};
template <> struct DisFunc<Int2> {
    static float Dis(Int2 a, Int2 b) { return std::sqrt(float((a - b).sqrMagnitude())); }
};
template <> struct DisFunc<Int3> {
    static float Dis(Int3 a, Int3 b) { return std::sqrt(float((a - b).sqrMagnitude())); }
};
template <> struct PosDisFunc<Vec3> {
    static float Dis(Vec3 a, Vec3 p) { return Vec3::Distance(a, p); }
};

// Scene elements measure by the world position of the object they stand for.
namespace detail {
inline float WorldDis(const SceneObject* a, const SceneObject* b) {
    if (!a || !b) return NAN;
    return Vec3::Distance(a->transform()->position(), b->transform()->position());
}
inline float WorldDis(const SceneObject* a, Vec3 p) {
    return a ? Vec3::Distance(a->transform()->position(), p) : NAN;
}
inline const SceneObject* ObjectOf(const SceneObject* go) { return go; }
inline const SceneObject* ObjectOf(const Component* c) { return c ? c->sceneObject() : nullptr; }
template <class T> const SceneObject* ObjectOf(const Ref<T>& r) { return ObjectOf(r.get()); }
template <class T>
concept SceneElement = std::is_same_v<std::remove_cv_t<T>, SceneObject> || std::is_base_of_v<Component, T>;
} // namespace detail

template <detail::SceneElement T> struct DisFunc<T*> {
    static float Dis(const T* a, const T* b) {
        return detail::WorldDis(detail::ObjectOf(a), detail::ObjectOf(b));
    }
};
template <detail::SceneElement T> struct PosDisFunc<T*> {
    static float Dis(const T* a, Vec3 p) { return detail::WorldDis(detail::ObjectOf(a), p); }
};
template <detail::SceneElement T> struct DisFunc<Ref<T>> {
    static float Dis(const Ref<T>& a, const Ref<T>& b) {
        return detail::WorldDis(detail::ObjectOf(a), detail::ObjectOf(b));
    }
};
template <detail::SceneElement T> struct PosDisFunc<Ref<T>> {
    static float Dis(const Ref<T>& a, Vec3 p) { return detail::WorldDis(detail::ObjectOf(a), p); }
};

template <class T>
concept HasDis = requires(const T& a) {
    { DisFunc<T>::Dis(a, a) } -> std::convertible_to<float>;
};
template <class T>
concept HasPosDis = requires(const T& a, Vec3 p) {
    { PosDisFunc<T>::Dis(a, p) } -> std::convertible_to<float>;
};

class AList {
  public:
    template <class T> static void Swap(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }

    // For each position in turn, exchange it with a position drawn over the whole list.
    // Any indexable sequence: a vector, an array.
    template <class List> static void Shuffle(List& lis) {
        int count = int(std::size(lis));
        for (int i = 0; i < count; ++i)
            Swap(lis[size_t(i)], lis[size_t(Rnd::Idx(count))]);
    }

    // Appends b to a and returns a itself; appending a list to itself doubles it.
    template <class T> static std::vector<T>& Add2List(std::vector<T>& a, const std::vector<T>& b) {
        if (&a == &b) {
            std::vector<T> copy = b;
            a.insert(a.end(), copy.begin(), copy.end());
        } else {
            a.insert(a.end(), b.begin(), b.end());
        }
        return a;
    }

    template <ListedEnum T> static std::vector<T> EnumArr() { return EnumList<T>::Values(); }
    template <ListedEnum T> static std::vector<std::string> EnumStrArr() { return EnumList<T>::Names(); }

    // Index of the element nearest to t; the first of equally near ones; -1 for an empty list,
    // an element type without a distance, or when no distance is below the largest float.
    template <class T> static int GetNearIdx(const std::vector<T>& lis, const T& t) {
        if constexpr (HasDis<T>) {
            return NearIdx(lis, [&](const T& e) { return float(DisFunc<T>::Dis(e, t)); });
        } else {
            return -1;
        }
    }

    template <class T> static int GetPosNearIdx(const std::vector<T>& l, Vec3 pos) {
        if constexpr (HasPosDis<T>) {
            return NearIdx(l, [&](const T& e) { return float(PosDisFunc<T>::Dis(e, pos)); });
        } else {
            return -1;
        }
    }

    // The elements by ascending distance to t, in a new list (l is untouched); empty optional
    // for an empty list or an element type without a distance. Not-a-number distances sort last.
    template <class T> static std::optional<std::vector<T>> DisSort(const std::vector<T>& l, const T& t) {
        if constexpr (HasDis<T>) {
            if (l.empty()) return std::nullopt;
            std::vector<std::pair<float, size_t>> keyed;
            keyed.reserve(l.size());
            for (size_t i = 0; i < l.size(); ++i)
                keyed.emplace_back(float(DisFunc<T>::Dis(l[i], t)), i);
            std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
                bool aNan = std::isnan(a.first), bNan = std::isnan(b.first);
                return aNan != bNan ? bNan : a.first < b.first;
            });
            std::vector<T> sorted;
            sorted.reserve(l.size());
            for (const auto& k : keyed)
                sorted.push_back(l[k.second]);
            return sorted;
        } else {
            return std::nullopt;
        }
    }

    // Every live, active component of kind T in the loaded scenes, in hierarchy order.
    template <class T> static std::vector<T*> FOsOT() { return FindObjectsOfType<T>(false); }
    // The same with inactive objects included.
    template <class T> static std::vector<T*> FOsOTA() { return FindObjectsOfType<T>(true); }
    // The reflected field called name of a's type (static ones included); nullptr when none.
    static const FieldInfo* Field(const Object& a, std::string_view name) {
        return Reflection::FindField(a, name);
    }
    // Assets load only in the editing tool, never in the running game.
    template <class T> static T* LoadAsset(std::string_view) { return nullptr; }

  private:
    template <class T, class F> static int NearIdx(const std::vector<T>& lis, F distance) {
        int best = -1;
        float bestDis = FLT_MAX;
        for (size_t i = 0; i < lis.size(); ++i) {
            float d = distance(lis[i]);
            if (d < bestDis) {
                bestDis = d;
                best = int(i);
            }
        }
        return best;
    }
};

} // namespace nb

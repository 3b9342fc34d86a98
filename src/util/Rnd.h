// Rnd: every random draw of the game, with the exact bounds game code relies on.
//
// All draws read the one shared generator (platform/random.h); "a value" below is one draw of
// its unit float, uniform in [0, 1] with both ends possible. Integer ranges are half-open,
// float ranges closed.
//
// Depends on: platform/random.h, platform/values.h, util/EnumList.h.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/random.h"
#include "platform/values.h"
#include "util/EnumList.h"

namespace nb {

class Rnd {
  public:
    static float Val();      // [0, 1]
    static float Val1();     // [-1, 1]
    static int ValI();       // 0 or 1
    static int Val1I();      // -1, 0 or 1
    static int Sign();       // -1 when a value is below 0.5, else +1
    static bool Bool();      // a value is below 0.5
    static float Ang();      // degrees [0, 360]
    static float N(float n); // [0, n]
    static bool P(float p);  // true with probability p

    static float Rng(float a, float b);                          // [a, b]
    static int Rng(int a, int b) { return Random::Range(a, b); } // [a, b[; a when a = b; (b, a] when b < a
    static int RngIn(int a, int b);                              // [a, b]
    static int Idx(int n) { return Rng(0, n); }                  // [0, n[
    // [0, n[ without the excluded index (i, or n - 1 when i < 0); 0 when n < 2.
    static int Idx(int n, int i);

    static float Select(float a, float b);          // a or b, even odds
    static float Select(float p, float a, float b); // a with probability p, else b
    static Vec3 Pos(Vec3 a, Vec3 b);                // each component in the closed range between a's and b's

    static Color Col();  // r, g, b each a value; alpha 1
    static Color ColA(); // hue, saturation and value each a value; alpha 1
    static Color ColHSV(float hMin, float hMax, float sMin = 0, float sMax = 1, float vMin = 0,
                        float vMax = 1, float aMin = 1, float aMax = 1);

    static Quat Rot();        // any rotation, cheaply
    static Quat RotUniform(); // uniform over all rotations
    static Vec3 OnUnitSphere();
    static Vec3 InUnitSphere();
    static Vec2 InUnitCircle();
    static Vec2 OnUnitCircle(); // length 1; the zero vector when the drawn point is (almost) 0

    template <ListedEnum T> static T Enum() {
        const std::vector<T>& values = EnumList<T>::Values();
        return values.at(size_t(Idx(int(values.size()))));
    }

    // lis[Idx(count)]; throws std::out_of_range for an empty list.
    template <class T> static const T& List(const std::vector<T>& lis) {
        if (lis.empty()) throw std::out_of_range("Rnd::List: the list to draw from is empty");
        return lis[size_t(Idx(int(lis.size())))];
    }

    // n picks. When lis holds at least n elements the picks are distinct values in drawing
    // order; should lis hold fewer than n distinct values, every distinct value is taken and
    // the rest are drawn with repetition, so the call always ends. When lis holds fewer than n
    // elements, n draws with repetition. Empty for n <= 0.
    template <class T> static std::vector<T> List(const std::vector<T>& lis, int n) {
        std::vector<T> result;
        if (n <= 0) return result;
        size_t want = size_t(n);
        if (lis.size() >= want) {
            size_t distinct = CountDistinct(lis, want);
            while (result.size() < distinct) {
                const T& pick = List(lis);
                if (std::find(result.begin(), result.end(), pick) == result.end()) result.push_back(pick);
            }
        }
        while (result.size() < want)
            result.push_back(List(lis));
        return result;
    }

  private:
    // Distinct values of lis, counted up to limit.
    template <class T> static size_t CountDistinct(const std::vector<T>& lis, size_t limit) {
        std::vector<const T*> seen;
        for (const T& item : lis) {
            if (seen.size() >= limit) break;
            auto same = [&](const T* s) { return *s == item; };
            if (std::none_of(seen.begin(), seen.end(), same)) seen.push_back(&item);
        }
        return seen.size();
    }
};

} // namespace nb

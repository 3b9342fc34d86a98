// The few statistics the benchmarks print their figures with.
//
//   Ms(end - start)    a steady-clock duration in milliseconds
//   Median(samples)    the middle sample (0 for none); Max(samples) the largest
//
// Depends on: the standard library only.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace nb {

inline double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

inline double Max(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

} // namespace nb

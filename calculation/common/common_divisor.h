#pragma once
// common_divisor: the greatest common divisor of coin values.
//
// Constraints: every value >= 1. Result: 0 for no values.
// Complexity: O(k log v) for k values up to v.

#include <cstdint>
#include <numeric>
#include <span>

inline std::int32_t common_divisor(std::span<const std::int32_t> values)
{
    return std::accumulate(values.begin(), values.end(), std::int32_t{0},
                           [](std::int32_t g, std::int32_t v) { return std::gcd(g, v); });
}

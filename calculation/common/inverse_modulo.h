#pragma once
// inverse_modulo: x in [0, m) with t * x = 1 modulo m, by Euclid's algorithm.
//
// Constraints: t >= 0 and m >= 1 coprime, both below 2^62 (for m = 1 the
// result is 0).
// Complexity: O(log m).

#include <cstdint>
#include <utility>

inline std::int64_t inverse_modulo(std::int64_t t, std::int64_t m)
{
    std::int64_t r0 = m, r1 = t % m, x0 = 0, x1 = 1;
    while (r1 != 0) {
        const std::int64_t q = r0 / r1;
        r0 = std::exchange(r1, r0 - q * r1);
        x0 = std::exchange(x1, x0 - q * x1);
    }
    return x0 < 0 ? x0 + m : x0;
}

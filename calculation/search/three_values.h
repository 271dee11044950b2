#pragma once
// frobenius_of_three: the largest integer that a, b and c can't pay (-1 when
// they pay every integer from 0 up), in a logarithmic number of steps.
//
// Johnson's reduction (1960) takes out a common divisor d of two values,
// g(a, b, c) = d * g(a/d, b/d, c) + (d - 1) * c, until the three are pairwise
// coprime; then Rødseth's formula (1978) reads the answer off the continued
// fraction of a1 / s0 with ceilings, s0 * a2 = a3 modulo a1.
//
// Constraints: every value between 1 and 2^31 - 1, greatest common divisor 1.
// Complexity: O(log a) arithmetic steps on 64-bit integers, a the smallest value.

#include <cstdint>

std::int64_t frobenius_of_three(std::int64_t a, std::int64_t b, std::int64_t c);

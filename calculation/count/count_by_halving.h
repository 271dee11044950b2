#pragma once
// count_by_halving: the number of ways to pay a huge amount N, the coefficient
// of x^N in P/Q with P = 1 and Q = (1 - x^v1) ... (1 - x^vk), by Bostan and
// Mori's halving ("A simple and fast algorithm for computing the N-th term of a
// linearly recurrent sequence", 2021).
//
// One halving multiplies P by the factors 1 + x^e for the odd exponents e of Q:
// (1 - x^e)(1 + x^e) = 1 - y^e with y = x^2, and a factor with an even exponent
// is already one in y, (1 - x^e) = (1 - y^(e/2)). Of the product only the
// powers of the parity of N stay, N becomes N / 2. So Q keeps one binomial per
// kind, its degree shrinks, and P needs only additions; every coefficient of P
// is a count of ways to pay some amount up to N with each kind used a limited
// number of times, never negative, so no sign is needed. Once N is below the
// degree of Q, P is divided by the binomials as in count_by_table.
//
// Constraints: kinds sorted ascending, every value between 1 and the amount,
// greatest common divisor 1.
// Complexity: O(log(a / d) * k * d * w) word additions and O(d * w) words of
// memory for k kinds of sum d, a the amount, w = count_width(kinds, a).

#include "calculation/common/cost.h"
#include "calculation/count/natural.h"

#include <cstdint>
#include <span>

Cost count_by_halving_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount);

Natural count_by_halving(std::span<const std::int32_t> sorted_kinds, std::int32_t amount);

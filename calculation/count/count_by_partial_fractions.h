#pragma once
// count_by_partial_fractions: the number of ways to pay an amount from the
// partial fractions of 1 / ((1 - x^v_1) ... (1 - x^v_k)), grouped by their
// poles, the roots of unity. A root whose order divides one kind alone is a
// simple pole, and each kind's simple poles give a share that repeats with
// its period (simple_poles.h): k passes over v residues, whatever the amount.
// The roots whose order divides two kinds or more, the divisors of their
// pairwise common divisors, are few: their part is a series whose denominator
// divides a product of binomials (1 - x^d) of small total degree D, and whose
// numerator follows from the counts of the amounts below D, less the simple
// shares there. The halving (residue_halving.h) takes that part to the amount.
// All modulo as many primes as the count needs (prime_moduli.h), put together
// from their residues.
//
// So a huge count of many medium kinds costs about k passes over their sum,
// where the halving itself takes log2(amount / sum) passes of k.
//
// Constraints: kinds sorted ascending, at least two, every value between 1 and
// the amount, greatest common divisor 1.
// Complexity: per prime O(k s + k D) residue additions, s the sum of the
// kinds with simple poles, plus the halving's over D for log(a / D) steps.
// Memory: about 2 v residues for each kind v being worked on, as many at a
// time as memory_budget_words allows (at most max_calculation_threads), and
// D residues per prime.
// Threads: up to `threads`, a prime and a kind at a time each; the answer and
// the estimate don't depend on their number.

#include "calculation/common/cost.h"
#include "calculation/count/natural.h"

#include <cstdint>
#include <limits>
#include <span>

// Unaffordable, after O(k^2) steps, where the work is clearly beyond work_limit.
Cost count_by_partial_fractions_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount,
                                     std::uint64_t work_limit = std::numeric_limits<std::uint64_t>::max());

Natural count_by_partial_fractions(std::span<const std::int32_t> sorted_kinds, std::int32_t amount, unsigned threads);

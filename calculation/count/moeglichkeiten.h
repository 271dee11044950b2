#pragma once
// Moeglichkeiten: in how many ways an amount can be paid exactly with coins of
// the given kinds, each kind used any number of times, order not counting.
// Two kinds of equal value count as two kinds.
//
// Constraints: every value >= 1, at most 100 kinds.
// Result: 0 without kinds or for a negative amount, 1 for the amount 0, else
// the exact count. std::nullopt when the work would exceed a bound fixed in
// advance from the input alone (never from a clock).
// Complexity: after dividing out common divisors and lone kinds
// (common/lone_kind.h), the cheapest, by their estimates, of the closed form
// (count/count_by_closed_form.h: two or three kinds by formula, the uses of
// any others walked), the table over all amounts (count/count_by_table.h),
// the halving count (count/count_by_halving.h), both also modulo primes in vector lanes and
// on several threads (count/count_by_residues.h), the enumeration of few
// coins (count/count_by_enumeration.h), and taking out the largest kind by
// its uses, when it fits only a few times, each leaving a count of the others.
// Threads: up to `threads` (by default the processor's, at most 8); all of
// them have ended when the call returns, and the answer and the bound don't
// depend on their number.

#include "calculation/count/natural.h"

#include <cstdint>
#include <optional>
#include <span>

std::optional<Natural> Moeglichkeiten(std::span<const std::int32_t> kinds, std::int32_t amount);
std::optional<Natural> Moeglichkeiten(std::span<const std::int32_t> kinds, std::int32_t amount, unsigned threads);

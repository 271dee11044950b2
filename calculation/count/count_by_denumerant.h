#pragma once
// count_by_denumerant: the number of ways to pay an amount by walking every
// choice of how often each kind beyond the j smallest is used, as
// count_by_closed_form does, and closing each branch with the denumerant of
// those j (denumerant.h): worked out once, it pays any rest in a few steps
// for each of them and of their shared binomials. So a
// few large kinds beyond some medium ones cost the medium ones' passes and a
// step for each branch, where the closed form's three kinds leave far more
// branches and the partial fractions of all kinds pass over the large ones.
// All modulo as many primes as the count needs (prime_moduli.h), put together
// from their residues.
//
// Constraints: kinds sorted ascending, every value between 1 and the amount,
// greatest common divisor 1.
// Complexity: per prime the denumerant's setup, O(j s) additions for the
// sum s of the j smallest kinds, and O(j) for each of the b branches; memory
// about 2 s residues, one prime at a time. The estimate tries j from 4 up to
// 6 (at most all kinds but one) and keeps the cheapest within the memory
// budget.
// Threads: up to `threads`, a kind's simple poles or a share of the branches
// at a time each; the answer doesn't depend on their number.

#include "calculation/common/cost.h"
#include "calculation/count/natural.h"

#include <cstddef>
#include <cstdint>
#include <span>

struct DenumerantCost {
    Cost cost;               // unaffordable where no j is within work_limit
    std::size_t closing = 0; // j
};

// Each j's branches are counted by count_branches (branches.h), from
// planning_left.
DenumerantCost count_by_denumerant_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount,
                                        std::uint64_t work_limit, std::uint64_t& planning_left);

// closing: a j the estimate found a cost for, as it chose it.
Natural count_by_denumerant(std::span<const std::int32_t> sorted_kinds, std::int32_t amount, std::size_t closing,
                            unsigned threads);

#pragma once
// rounds_in_reach: where two lattice vectors a and b reduce the part of sign
// `sign` of a vector h in turns (a step by a, then one by b, again and
// again), the number of whole rounds, at most `most`, in which each step's
// leading part (its positive entries) divides the part it reduces: rounds
// 0 .. n - 1 all start within reach, round n doesn't.
//
// Each round moves that part by -(a + b), so each exponent a step needs
// falls, or stays, or grows, linearly with the round; the count is the least
// over those that fall.
// Constraints: 1 <= dimension <= max_lattice_dimension, entries below 2^40
// in magnitude; most >= 0.
// Complexity: O(d).

#include "calculation/internal/lattice_vector.h"

#include <algorithm>
#include <cstdint>

inline std::int64_t rounds_in_reach(const LatticeVector& h, int sign, const std::int64_t* a, const std::int64_t* b,
                                    int dimension, std::int64_t most)
{
    std::int64_t rounds = most;
    // An exponent `at_first_round` beyond what the step needs, moving by
    // `per_round`.
    const auto keep_within = [&](std::int64_t at_first_round, std::int64_t per_round) {
        if (at_first_round < 0)
            rounds = 0;
        else if (per_round < 0)
            rounds = std::min(rounds, at_first_round / -per_round + 1);
    };
    for (int i = 0; i < dimension; ++i) {
        const std::int64_t per_round = -(a[i] + b[i]);
        if (a[i] > 0)
            keep_within(sign * h[i] - a[i], per_round);
        if (b[i] > 0)
            keep_within(sign * h[i] - a[i] - b[i], per_round);
    }
    return rounds;
}

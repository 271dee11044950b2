#pragma once
// Two lattice vectors a and b that reduce the part of sign `sign` of a
// vector h in turns (a step by a, then one by b, again and again), as
// between values close together, where a part far out would otherwise fall
// by a step or two at a time: all those rounds taken at once.
//
// rounds_in_reach: the number of whole rounds, at most `most`, in which each
// step's leading part (its positive entries) divides the part it reduces:
// rounds 0 .. n - 1 all start within reach, round n doesn't. Each round
// moves that part by -(a + b), so each exponent a step needs falls, or
// stays, or grows, linearly with the round; the count is the least over
// those that fall.
// turns_at_once: h after as many rounds as are in reach and keep every state
// on h's side (a positive weight): h + n * (-sign (a + b)). The weights are
// linear in n too, so they are checked at the first round and the last; where
// the last fails, n is halved until it holds (so n may fall short of the
// most that would hold, never pass it). No rounds when not even one holds.
// Constraints: 1 <= d <= max_lattice_dimension (the number of weights),
// entries below 2^40 in magnitude, weights >= 1; most >= 0.
// Complexity: O(d) for rounds_in_reach, O(d log n) for turns_at_once.

#include "calculation/search/lattice/lattice_vector.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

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

struct TurnsTaken {
    std::optional<LatticeVector> after; // none when not even one round holds
    int weighings = 0;                  // of the states of a round, each O(d)
};

// Entries of the states stay below `limit` in magnitude, or no rounds are
// taken there.
inline TurnsTaken turns_at_once(const LatticeVector& h, int sign, const std::int64_t* a, const std::int64_t* b,
                                std::span<const std::int64_t> weights, std::int64_t limit)
{
    const int dimension = static_cast<int>(weights.size());
    LatticeVector round{};
    for (int i = 0; i < dimension; ++i)
        round[i] = -sign * (a[i] + b[i]);
    std::int64_t rounds = rounds_in_reach(h, sign, a, b, dimension, limit);
    TurnsTaken taken;
    // The states after each step of round n, with positive weights.
    const auto last_states_hold = [&](std::int64_t n, LatticeVector& after) {
        LatticeVector between{};
        for (int i = 0; i < dimension; ++i) {
            // Far too many rounds of a part that grows would overflow before
            // the limit is checked. Moved 3 * limit or more, the state is past
            // the limit whatever h and a (each below it), so it fails as such.
            std::int64_t moved;
            if (__builtin_mul_overflow(n - 1, round[i], &moved) || std::llabs(moved) >= 3 * limit)
                return false;
            between[i] = h[i] + moved - sign * a[i];
            after[i] = between[i] + sign * a[i] + round[i];
            if (std::llabs(between[i]) >= limit || std::llabs(after[i]) >= limit)
                return false;
        }
        ++taken.weighings;
        return weight(between, weights) > Int128{0} && weight(after, weights) > Int128{0};
    };
    LatticeVector after{};
    LatticeVector at_one{};
    if (rounds < 1 || !last_states_hold(1, at_one))
        return taken;
    while (rounds > 1 && !last_states_hold(rounds, after))
        rounds /= 2;
    taken.after = rounds == 1 ? at_one : after;
    return taken;
}

#pragma once
// Counts of the ways to pay an amount, checked without any formula summed
// over a kind: every use of the kinds beyond the two smallest is walked, and
// the two smallest pay each rest in as many ways as there are y with
// y b = rest modulo a, y b <= rest (one residue class modulo a / gcd(a, b)).
// Cheap wherever the kinds beyond the two smallest fit only a few times.

#include "calculation/common/inverse_modulo.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

namespace by_pairs {

// The ways of y b + x a = rest, for a, b >= 1 and rest >= 0.
inline std::uint64_t ways_of_two(std::int64_t a, std::int64_t b, std::int64_t rest)
{
    const std::int64_t g = std::gcd(a, b);
    if (rest % g != 0)
        return 0;
    const std::int64_t period = a / g;
    const std::int64_t first = rest / g % period * inverse_modulo(b / g % period, period) % period;
    const std::int64_t most = rest / b;
    return first > most ? 0 : static_cast<std::uint64_t>((most - first) / period + 1);
}

// The count for any kinds >= 1 (repeats are kinds of their own) and amount
// >= 0; std::nullopt beyond `branch_limit` rests for the two smallest.
inline std::optional<std::uint64_t> count(std::vector<std::int32_t> kinds, std::int32_t amount,
                                          std::uint64_t branch_limit)
{
    std::sort(kinds.begin(), kinds.end());
    if (kinds.size() == 1)
        return amount % kinds[0] == 0 ? 1 : 0;
    std::uint64_t branches = 0, total = 0;
    // Walks the kinds from `last` down to the third smallest, largest first.
    auto walk = [&](auto& self, std::size_t last, std::int64_t rest) -> bool {
        if (last < 2) {
            total += ways_of_two(kinds[0], kinds[1], rest);
            return ++branches <= branch_limit;
        }
        for (; rest >= 0; rest -= kinds[last])
            if (!self(self, last - 1, rest))
                return false;
        return true;
    };
    if (!walk(walk, kinds.size() - 1, amount))
        return std::nullopt;
    return total;
}

} // namespace by_pairs

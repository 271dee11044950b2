#pragma once
// The count of the ways to pay an amount by the textbook table over all
// amounts, in arbitrary-precision naturals: an independent reference that
// needs no bound on the counts.

#include "calculation/count/natural.h"

#include <cstdint>
#include <vector>

inline Natural ways_by_naturals(const std::vector<std::int32_t>& kinds, std::int32_t amount)
{
    std::vector<Natural> ways(amount + 1);
    ways[0] = Natural(1);
    for (std::int32_t value : kinds)
        for (std::int32_t x = value; x <= amount; ++x)
            ways[x] += ways[x - value];
    return ways[amount];
}

#pragma once
// LatticeVector: a point of Z^d for the lattice method of the search, d at
// most 15, held in place so that the method's many vectors need no
// allocation of their own. Entries beyond d stay 0.
//
// weight: the sum of weights[i] * v[i], exactly, in 128 bits.
// Complexity: O(d).

#include "calculation/common/wide_integer.h"

#include <array>
#include <cstdint>
#include <span>

constexpr int max_lattice_dimension = 15;

using LatticeVector = std::array<std::int64_t, max_lattice_dimension>;

inline Int128 weight(const LatticeVector& v, std::span<const std::int64_t> weights)
{
    Int128 sum;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += Int128::product(weights[i], v[i]);
    return sum;
}

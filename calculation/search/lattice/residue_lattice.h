#pragma once
// residue_lattice_basis: a reduced basis of the lattice
//   L = {x in Z^(k-1) : a2 x2 + ... + ak xk = 0 modulo a1}
// of the sorted values a1 < a2 < ... < ak: the differences between two ways
// to pay amounts of the same residue modulo a1 with all values but a1.
//
// L is the image of the integer kernel of the row (a1, ..., ak) under
// dropping its first entry, which is one-to-one on that kernel. The kernel's
// basis comes from reducing the row to (1, 0, ..., 0) by unimodular column
// steps, each time by its smallest entry, which keeps the entries near the
// values; the basis is then reduced (search/lattice/lattice_reduction.h).
// Constraints: 2 <= k <= max_lattice_dimension + 1, values >= 1, greatest
// common divisor 1.
// Complexity: O(k^2 log a) column steps, then the reduction.

#include "calculation/search/lattice/lattice_vector.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// nullopt when a column step would leave 64 bits (not known to happen).
std::optional<std::vector<LatticeVector>> residue_lattice_basis(std::span<const std::int32_t> sorted_values);

#pragma once
// initial_ideal_generators: the minimal generators of the initial ideal of a
// lattice ideal, by Buchberger's completion on lattice vectors.
//
// A vector v of the lattice stands for the binomial x^(v+) - x^(v-). Monomials
// are ordered by their weight sum(weights[i] * x[i]) first, ties broken
// reverse lexicographically; the larger part of a vector is its leading part.
// Because a lattice ideal is saturated, a binomial may always be divided by
// the monomial its two terms share, so the S-binomial of u and v is the
// vector v - u, and reducing by g subtracts g (leading part) or adds it
// (trailing part). Pairs whose least common multiple is a multiple of
// another new pair's (Gebauer and Möller's criteria M and F) and pairs whose
// leading parts share no variable are skipped (Buchberger's chain criterion
// is not: looking for the chains cost more than the reductions it saved); an
// element whose leading part a new one divides is taken out and reduced
// again. Most pairs' vectors are an element of the basis already (the two
// elements and it a triangle), or become one after a step: found by their
// entries in a hash table, they are done without a search for a reducer,
// most before they wait. The reducers are found through the leading parts'
// supports and sizes (search/lattice/divisor_index.h), the one that goes in most
// often first; where two elements take turns on a part, as many rounds as
// are valid are taken at once (search/lattice/turns_at_once.h), so that parts
// far out, as values close together make, fall in a few steps rather than a
// step per unit.
//
// Constraints: the start vectors generate the lattice ideal itself, without
// saturation; so they include a vector with every entry positive (or a pure
// power of every variable), which makes each variable a unit modulo the
// ideal they generate. Weights >= 1, dimension <= max_lattice_dimension,
// entries of the start vectors below 2^40.
// Complexity: not foreseeable from the input (the basis can have thousands of
// elements); each comparison of a vector or a part with another and each
// step on the entries spends from `budget` (three of the few word
// operations that test an element against the parts of a single variable
// count as one, and two tests of one packed part against another), and the
// operations that slow down as the basis grows, a look-up of a vector and
// a pair into or out of the queue, spend in proportion to the logarithm of
// their table's or queue's size, so that a step takes about the same time
// whatever the number and size of the values; the completion gives up with
// nullopt when it is spent, when after 5/16 of it its queue of waiting pairs
// still grows (a completion that finishes is shrinking its queue by then),
// shrinks too slowly to be empty by its end, or has stayed flat for five
// sixteenths while the basis grew, or when the basis or its waiting pairs
// would pass about 100 MB.

#include "calculation/search/lattice/lattice_vector.h"
#include "calculation/search/step_budget.h"

#include <optional>
#include <span>
#include <vector>

std::optional<std::vector<LatticeVector>> initial_ideal_generators(std::span<const std::int64_t> weights,
                                                                   std::span<const LatticeVector> start,
                                                                   StepBudget& budget);

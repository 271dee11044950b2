#pragma once
// heaviest_standard_monomial: the largest weight sum(weights[i] * c[i]) of a
// monomial x^c outside a monomial ideal that contains a pure power of every
// variable (so that finitely many monomials lie outside it).
//
// The largest weight is taken at a corner, a monomial outside the ideal whose
// every neighbour c + e_j is inside. The corners aren't listed (for ten values
// there are millions): Roune's slice algorithm (2009) splits the corners at a
// pivot x_i^e into those with c_i >= e and the others, each part again a
// corner set of a smaller ideal, without the monomials of a second ideal; a
// part is dropped when a bound on its weights (from the least common multiple
// of its generators) is no more than the heaviest corner found, and narrowed
// to its heavier side when only that side can beat it (branch and bound, as
// Roune 2008 does for the Frobenius number). The parts are shared out
// between two searches that take turns side by side, on two threads where
// `threads` allows (calculation/common/crew.h), and learn of each other's
// heaviest corner between turns only: the steps spent and the answer are
// the same on any number of threads.
//
// Constraints: entries from 0 to 2^31 - 1, the pure powers among the
// generators (nullopt otherwise); weights >= 1. Minimal generators (none
// divides another) keep it fast; others give the same answer.
// Complexity: exponential in the dimension in the worst case; in practice
// a few thousand parts for eight variables. Each part spends from `budget`
// its number of generators and excluded monomials, and a step for each pair
// of them compared; nullopt once it is spent. Spread over two threads, the
// steps take a little over half the time.

#include "calculation/common/crew.h"
#include "calculation/search/lattice/lattice_vector.h"
#include "calculation/search/step_budget.h"

#include <optional>
#include <span>

std::optional<Int128> heaviest_standard_monomial(std::span<const std::int64_t> weights,
                                                 std::span<const LatticeVector> generators, StepBudget& budget,
                                                 std::size_t threads = default_calculation_threads());

#pragma once
// reduce_lattice_basis: Lenstra, Lenstra and Lovász's reduction (1982) of a
// basis of a lattice in Z^d, in the Euclidean norm, with delta = 0.99.
// lattice_point_near: a point of the lattice near a target, by Babai's
// nearest plane (1986) on such a basis.
//
// The Gram-Schmidt data is kept in long double; it only steers which integer
// steps are taken, so its rounding can make a basis less reduced or a point
// less near, but never wrong: every step on the integer vectors is exact, and
// a step whose entries would leave 64 bits is not taken (the reduction stops
// there, the point is not found). It is rounded to 64 bits on every x86 build
// (search/lattice/x87_precision.h), and its nearest integers are worked out
// here rather than by roundl, so that the Windows builds, which would round
// to 53 bits and have a roundl that errs just below a half, reduce alike and
// the lattice method spends alike: at 53 bits, 8 of 19 lists drawn near each
// other gave another basis.
//
// Written here rather than taken from fplll, the field's library, because
// fplll and the GMP and MPFR it builds on aren't packaged for the mingw-w64
// Windows builds; the dimensions here are at most 15.
// Constraints: linearly independent vectors, d <= max_lattice_dimension.
// Complexity: O(k^4 d log B) steps for k vectors with entries up to B, in
// practice far fewer; at most a fixed number of exchanges. The near point in
// O(k^2 d).

#include "calculation/search/lattice/lattice_vector.h"

#include <optional>
#include <vector>

void reduce_lattice_basis(std::vector<LatticeVector>& basis, int dimension);

// An integer combination of the basis within half the sum of the basis
// vectors' lengths of `target` (up to rounding); nullopt on overflow.
std::optional<LatticeVector> lattice_point_near(const std::vector<LatticeVector>& basis, int dimension,
                                                const LatticeVector& target);

#pragma once
// Whether x^m lies in the monomial ideal that the exponent vectors
// `generators` generate: whether one of them divides it. For the tests'
// walks over monomials; O(generators * dimension).

#include "calculation/search/lattice/lattice_vector.h"

#include <algorithm>
#include <vector>

inline bool in_ideal(const std::vector<LatticeVector>& generators, const LatticeVector& m, int dimension)
{
    return std::any_of(generators.begin(), generators.end(), [&](const LatticeVector& g) {
        for (int i = 0; i < dimension; ++i)
            if (g[i] > m[i])
                return false;
        return true;
    });
}

#pragma once
// packed_unreached: of up to 64 packed monomials side by side, a bit (bit j
// for a[j]) for each that reaches b in none of the lanes marked in `lanes`
// (packed_reaches_any false): the completion's test of every living element
// against the parts of a single variable kept, 64 elements at a time. With
// AVX2 each monomial is one 256-bit word, a few instructions for all of
// its exponents; the baseline takes its four words one by one.
//
// Constraints: 0 <= count <= 64. Asking for AVX2 on a processor without it
// runs the baseline.
// Complexity: O(count).

#include "calculation/search/lattice/packed_exponents.h"

#include <cstdint>

enum class ReachUnit { baseline, avx2 };

// AVX2 where the processor has it, asked once.
ReachUnit fastest_reach_unit();

std::uint64_t packed_unreached(const PackedExponents* a, int count, const PackedExponents& b,
                               const PackedExponents& lanes, ReachUnit unit = fastest_reach_unit());

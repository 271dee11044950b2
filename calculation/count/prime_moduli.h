#pragma once
// prime_moduli: moduli for counting by residues, in two widths, and the exact
// count put together from its residues (Chinese remainder theorem in
// Garner's mixed-radix form).
//
// Wide moduli are primes just below 2^31, narrow ones 2^16 and then primes
// just below 2^15: a residue and the difference of two fit into a signed lane
// of 32 or 16 bits, where SSE2 adds them modulo the prime (modulo 2^16 the
// lanes' wrapping addition is the addition). A narrow modulus carries half the
// bits in half the lane, so the work per bit of the count is about the same in
// both; the narrow ones cut a count into twice as many independent parts,
// which share out more evenly among threads (one wide prime would keep one
// thread busy while the other waits). Each count takes the narrow moduli
// unless they need more than twice as many as the wide ones, and as few of
// them as it takes for their product to exceed the bound on the count.
//
// Constraints: at most max_wide_moduli wide primes (so at most twice as many
// narrow moduli); each residue below its modulus.
// Complexity: moduli_for_bound O(log n); natural_from_residues O(n^2) word
// operations for n residues.

#include "calculation/count/natural.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

inline constexpr std::size_t max_wide_moduli = 128;

// The moduli of one count: narrow (2^16, then primes below 2^15, largest
// first) or wide (primes below 2^31, largest first); pairwise coprime.
struct Moduli {
    std::span<const std::uint32_t> values;
    bool narrow;
};

// The fewest moduli whose product exceeds 2^log2_bound, narrow unless those
// take more than twice as many; nullopt beyond max_wide_moduli wide primes.
std::optional<Moduli> moduli_for_bound(double log2_bound);

// The fewest wide moduli whose product exceeds 2^log2_bound, for counts that
// divide by residues (each is a prime above 2^31 - 2^27); nullopt beyond
// max_wide_moduli.
std::optional<std::span<const std::uint32_t>> wide_moduli_for_bound(double log2_bound);

// The natural number below the product of the moduli with these residues.
Natural natural_from_residues(std::span<const std::uint32_t> residues, std::span<const std::uint32_t> moduli);

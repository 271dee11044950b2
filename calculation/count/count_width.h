#pragma once
// count_width: how many bits, and how many 64-bit words, hold every count that a counting method
// meets, from an upper bound on the number of ways to pay an amount.
//
// Constraints: kinds sorted ascending, every value >= 1.
// Complexity: O(k) for k kinds.

#include <cstddef>
#include <cstdint>
#include <span>

// Bits for every count of ways to pay any amount up to `amount`: none is
// above 2^count_bits.
std::uint64_t count_bits(std::span<const std::int32_t> sorted_kinds, std::uint64_t amount);

// The same bound as a real number, not rounded up to whole bits: none is
// above 2^count_log2_bound (for counts modulo primes, whose product need
// only exceed it).
double count_log2_bound(std::span<const std::int32_t> sorted_kinds, std::uint64_t amount);

// Words for every count of ways to pay any amount up to `amount`.
std::size_t count_width(std::span<const std::int32_t> sorted_kinds, std::uint64_t amount);

// The same when a kind of value v may be used fewer than 2^(halvings - e) times,
// e the exponent of 2 in v (once, that is, when e >= halvings): the counts that
// the numerator of the halving count holds after that many halvings.
std::size_t count_width_after_halvings(std::span<const std::int32_t> sorted_kinds, std::uint64_t amount,
                                       unsigned halvings);

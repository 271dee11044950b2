#pragma once
// count_by_residues: the halving count (count_by_halving.h) and the table
// (count_by_table.h) taken modulo primes (prime_moduli.h), as many as the
// bound of count_width.h on the count needs, below 2^15 in 16-bit lanes where
// that takes at most twice as many as below 2^31 in 32-bit lanes, and the count
// put together from its residues at the end. Every pass adds residues, without
// carries, in vector lanes (residue_series.h); each prime is a part of its
// own, run on up to `threads` threads (crew.h), so the answer is the same at
// any count; the narrow primes cut a count into twice as many parts, which
// share out evenly where a few wide ones wouldn't (one or three on two cores).
//
// The estimates count one addition of residues in 32-bit lanes as
// residue_additions_per_word of a word addition (see cost.h), one in 16-bit
// lanes as half that, and hold one series for each of up to
// max_calculation_threads primes at a time: none depends on the processor or
// on the threads a run gets.
//
// Constraints: those of count_by_halving and count_by_table; the count's
// bound within max_wide_moduli wide primes (else the cost is unaffordable).
// Complexity: that of the word methods with w replaced by n / 8 vector steps,
// n the wide primes (about 2.1 per word of the count; twice as many narrow
// ones take as long), and shared by the threads.

#include "calculation/common/cost.h"
#include "calculation/count/natural.h"

#include <cstdint>
#include <span>

Cost count_by_halving_modulo_primes_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount);

Natural count_by_halving_modulo_primes(std::span<const std::int32_t> sorted_kinds, std::int32_t amount,
                                       unsigned threads);

Cost count_by_table_modulo_primes_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount);

Natural count_by_table_modulo_primes(std::span<const std::int32_t> sorted_kinds, std::int32_t amount, unsigned threads);

#pragma once
// Cost: what a calculation method will spend, estimated from its input alone
// before it runs, so that the choice of method and the refusal of work beyond
// the bounds are the same on every run and every machine.

#include <cstdint>
#include <limits>

struct Cost {
    std::uint64_t word_operations = 0; // additions of one 64-bit word or one table entry
    std::uint64_t memory_words = 0;    // 64-bit words held at the peak
};

// a * b, or the largest word where that would overflow: work beyond any bound.
inline constexpr std::uint64_t saturating_product(std::uint64_t a, std::uint64_t b)
{
    return b != 0 && a > std::numeric_limits<std::uint64_t>::max() / b ? std::numeric_limits<std::uint64_t>::max()
                                                                       : a * b;
}

// Additions of residues in 32-bit lanes (count_by_residues.h) taken for one
// word operation: measured 2 to 3.5 times as many per second as word
// additions with carries, in vector lanes, on one thread; in 16-bit lanes
// twice as many again (1.4 to 3 times in the cache, 2 times beyond it).
inline constexpr std::uint64_t residue_additions_per_word = 3;

// Below this many residue additions in all, starting a thread costs more than it saves.
inline constexpr std::uint64_t residue_additions_worth_a_thread = std::uint64_t{1} << 20;

// Memory any calculation holds at the most, so that the window never pages.
inline constexpr std::uint64_t memory_budget_words = std::uint64_t{1} << 25; // 256 MiB

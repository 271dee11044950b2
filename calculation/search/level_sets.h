#pragma once
// frobenius_by_level_sets: the largest integer that the values can't pay (-1
// when they pay every integer from 0 up), from the residues modulo the
// smallest value m as sets of bits, one set for each quotient: S_t holds the
// residues r whose smallest payable amount is at most t * m + r.
//
// A value k * m + s takes residue p to p + s at a quotient k higher, or to
// p + s - m at k + 1 where that wraps around. So S_t is S_{t-1} with, for
// every value, the bits of S_{t-k} shifted up by s and those of S_{t-k-1}
// shifted down by m - s: a few word operations per 64 residues and value,
// where Round Robin's table takes one cell step per residue and value. The
// answer is t * m + r - m for the first t whose set is full and the largest
// r new to it. Many values reach every residue within few quotients (100 of
// 10^8 to 2 * 10^8 within 9), so the sets beat the table there; few values
// or short steps need many quotients, and the method gives up on its budget.
// While the residues new to a set are few, they go as a list, each pushed
// along every value; once nearly every residue is in, only the words with
// residues still missing are worked out.
//
// Constraints: values sorted ascending and distinct, the smallest at least 2,
// each up to 2^31 - 1, greatest common divisor 1; threads >= 1.
// Complexity: O(k * m / 64) word operations per quotient for k values, on up
// to `threads` threads; memory (w + 2) sets of m bits, w the largest value's
// quotient by m. Every word, and every residue pushed, spends from `budget`;
// the result is nullopt once it is spent, or once sets less than half full
// grow too slowly to fill within what is left.

#include "calculation/common/cost.h"
#include "calculation/common/crew.h"
#include "calculation/search/round_robin.h"
#include "calculation/search/step_budget.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// A word of the sets, the budget's step, for the other methods' word
// operations: it took 0.17 to 0.45 ns here on two threads, a table's cell
// step 0.03 to 0.1.
inline constexpr std::uint64_t word_operations_per_level_sets_word = 4;

// What the method typically spends and holds: the sets for as many quotients
// as it takes for the sums of that many values to outnumber the residues.
Cost typical_level_sets_cost(std::span<const std::int32_t> sorted_values);

std::optional<std::int64_t> frobenius_by_level_sets(std::span<const std::int32_t> sorted_values, StepBudget& budget,
                                                    std::size_t threads = default_calculation_threads(),
                                                    SweepUnit unit = fastest_sweep_unit());

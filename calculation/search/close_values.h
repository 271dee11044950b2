#pragma once
// frobenius_of_close_values: the largest integer that the values can't pay
// (-1 when they pay every integer from 0 up), at a cost that grows with the
// values' spread (largest minus smallest) and their number, not their size.
//
// With a the smallest value and a + d_i the others, an amount paid with s
// coins is s * a + e, e a sum of at most s differences. So the cheapest
// amount of each residue r modulo a is c(r) * a + r, c(r) the least
// h(r + j a) + j over j >= 0, h(e) the fewest differences that sum to e.
// A table of h by dynamic programming over e grows until h(e + D) = h(e) + 1
// holds for D consecutive e, D the largest difference (after dividing out
// the differences' common divisor); from there on it holds for every e, and
// c(r + D) = c(r) + 1 as well, so only the residues below the table's
// periodic start and the last D below a can hold the largest c(r) * a + r.
//
// Constraints: values sorted ascending and distinct, at least 2 of them, the
// smallest at least 2, each up to 2^31 - 1, greatest common divisor 1.
// Complexity: O(k * L) for the table, L its length until periodic: 70 to 140
// times D on random lists of 6 to 100 values, up to about k * D^2 for few
// close to an arithmetic progression; then O(L + D) residues of O(1) tries
// each where a >= D. Memory: a window of 4 D cells and L bits where a >= L,
// else the whole table of L cells (a second pass). Every cell, residue and
// try spends from `budget` (in word operations), and the result is nullopt
// once it is spent or a whole table would outgrow 64 MiB.

#include "calculation/common/cost.h"
#include "calculation/search/step_budget.h"

#include <cstdint>
#include <optional>
#include <span>

// What the method typically spends, from the spread and the number of values
// alone: a table of a few times the spread, before the residues.
Cost typical_close_values_cost(std::span<const std::int32_t> sorted_values);

std::optional<std::int64_t> frobenius_of_close_values(std::span<const std::int32_t> sorted_values, StepBudget& budget);

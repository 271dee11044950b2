#pragma once
// frobenius_of_close_values: the largest integer that the values can't pay
// (-1 when they pay every integer from 0 up), at a cost that grows with the
// values' spread (largest minus smallest) and their number, not their size.
//
// With a the smallest value and a + d_i the others, an amount paid with s
// coins is s * a + e, e a sum of at most s differences. So the cheapest
// amount of each residue r modulo a is c(r) * a + r, c(r) the least
// h(r + j a) + j over j >= 0, h(e) the fewest differences that sum to e.
// With D the largest difference (after dividing out the differences' common
// divisor), Round Robin over the D residues of e gives, for each, the least
// excess sum(D - d) of a sum of the other differences and the fewest of them
// to it: from their sum on, h(e) = (e + excess) / D in that residue, and from
// the latest such start E on, h(e + D) = h(e) + 1 for every e, so that
// c(r + D) = c(r) + 1 as well, and only the residues below E and the last D
// below a can hold the largest c(r) * a + r. Below E, a table of h by dynamic
// programming: all of it where a lies below E; else its first periods, which
// bound h further out in each residue of D, so that the residues below E
// needn't be weighed one by one (where that bound doesn't settle them, the
// whole table after all). Where the whole table is needed, the values are
// also seen from the largest A down: s coins whose differences from A sum
// to U pay s * A - U: the same paths and table on the differences D - d
// give the cheapest amount of each residue of A, and the side whose table
// turns periodic sooner is taken (values crowded
// at the top, with differences D - 1 and D - 2 among them, turn periodic
// late from below and soon from above).
//
// Constraints: values sorted ascending and distinct, at least 2 of them, the
// smallest at least 2, each up to 2^31 - 1, greatest common divisor 1.
// Complexity: O(k * D) for the residues' paths (of both sides where the
// whole table is needed); O(k * T) for the table, T
// four periods (on to the first period the differences reach in full), or E,
// which was 5 to 90 times D on random lists of 6 to 100 values, up to about
// D^2 for few close to an arithmetic progression; then O(E + D) residues of
// O(1) tries each. Memory: a word a residue of D and 32 bits a cell of the
// table. Every cell, path step, residue and try spends from `budget` (in
// word operations), and the result is nullopt once it is spent, or where the
// differences span more than 2^20 or a table would outgrow 128 MiB.

#include "calculation/common/cost.h"
#include "calculation/search/step_budget.h"

#include <cstdint>
#include <optional>
#include <span>

// What the method typically spends, from the spread and the number of values
// alone: a table of a few times the spread, before the residues.
Cost typical_close_values_cost(std::span<const std::int32_t> sorted_values);

std::optional<std::int64_t> frobenius_of_close_values(std::span<const std::int32_t> sorted_values, StepBudget& budget);

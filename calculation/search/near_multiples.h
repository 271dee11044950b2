#pragma once
// frobenius_of_near_multiples: the largest integer that the values can't pay
// (-1 when they pay every integer from 0 up), at a cost that grows with how
// far the values lie from multiples of the smallest, not with their size.
//
// With a the smallest value, each other value is m_i a + g e_i, m_i the
// nearest multiple and g the offsets' common divisor. Coins of total multiple
// W and offset sum E pay a W + g E, and coins of a add a each; so the cheapest
// amount of a class of E modulo a is the least f(E) = a h(E) + g E over the
// class, h(E) the least W of offset sum E. With (p, q) the offset and multiple
// of the step of the largest offset per multiple, p h(E) - q E never rises
// from E to E + p; its least over each class modulo p (shortest paths over the
// p classes, the weights m_i p - q e_i >= 0) holds from an offset R on, so
// there h(E) = (least + q E) / p. The same holds for the negative offsets
// below -L, and shortest paths over [-L, R] give the rest. The classes modulo
// a that are paid last lie next to 0, next to a, and where the cheapest ways
// from above and from below cost the same: those are weighed one by one, and
// bounds on the two rule out the others.
//
// Constraints: values sorted ascending and distinct, at least 2 of them, the
// smallest at least 2, each up to 2^31 - 1, greatest common divisor 1.
// Complexity: for k values, D the largest offset (over g) and P the largest
// of p and its negative counterpart: O(k P D log(P D)) for the shortest
// paths, then O(P D + w) classes of O(1) tries each, w the window where the
// cheapest ways meet (about the largest least over q). Memory: O(P D) cells.
// Every way taken off a heap spends a step per value, every way put on one
// four, every class and try one, all from `budget`; the result is nullopt
// once it is spent or a table would outgrow 32 MiB.

#include "calculation/common/cost.h"
#include "calculation/search/step_budget.h"

#include <cstdint>
#include <optional>
#include <span>

// A step takes 10 to 20 ns here; it counts as this many word operations
// against the other methods.
constexpr std::uint64_t word_operations_per_near_multiples_step = 256;

// What the method typically spends, from the offsets alone.
Cost typical_near_multiples_cost(std::span<const std::int32_t> sorted_values);

std::optional<std::int64_t> frobenius_of_near_multiples(std::span<const std::int32_t> sorted_values,
                                                        StepBudget& budget);

#pragma once
// Frobeniuszahl: the largest amount of 1 or more that the coin values can't
// pay at all, or 0 when they pay every amount from 1 upward.
//
// Constraints: at least one value, every value >= 1.
// Result: the number; CommonDivisor when the values share a divisor g > 1, so
// that no largest unpayable amount exists; TooCostly when the work would
// exceed a bound fixed in advance from the input alone. Order and repeats of
// the values don't matter.
// Complexity: two distinct values by Sylvester's a*b - a - b, three by
// search/three_values.h in O(log) steps; more, after dividing out lone
// values (common/lone_kind.h) where that makes them cheaper, by the methods
// in the order of their estimates: search/round_robin.h in O(k * m) for k
// distinct values of which m is the smallest (from 11 values on, where its
// 32-bit cells don't fit, in cells of a byte below the answer for the eight
// smallest), search/close_values.h, whose
// work grows with their spread, search/near_multiples.h, whose work grows with
// their distance from multiples of the smallest, and
// search/lattice/lattice_frobenius.h, whose work grows with k; the last three
// within budgets of counted steps.

#include <cstdint>
#include <span>
#include <variant>

struct CommonDivisor {
    std::int32_t divisor;
    friend bool operator==(const CommonDivisor&, const CommonDivisor&) = default;
};

struct TooCostly {
    friend bool operator==(const TooCostly&, const TooCostly&) = default;
};

using FrobeniusAnswer = std::variant<std::int64_t, CommonDivisor, TooCostly>;

FrobeniusAnswer Frobeniuszahl(std::span<const std::int32_t> values);

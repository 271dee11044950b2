#pragma once
// count_by_enumeration: the number of ways to pay an amount, by walking every
// choice of how often each kind but the smallest is used; the smallest then
// pays the rest in one way or in none. Cheap exactly when few coins fit into
// the amount, however large the values and the amount are.
//
// Constraints: kinds sorted ascending, every value between 1 and the amount,
// a count below 2^64 (the cost bound below keeps it far smaller).
// Complexity: O(k * c) steps and O(k) memory, c the product of (amount / v + 1)
// over all kinds but the smallest, which bounds the choices walked.

#include "calculation/common/cost.h"
#include "calculation/count/natural.h"

#include <cstdint>
#include <span>

Cost count_by_enumeration_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount);

Natural count_by_enumeration(std::span<const std::int32_t> sorted_kinds, std::int32_t amount);

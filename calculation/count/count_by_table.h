#pragma once
// count_by_table: the number of ways to pay an amount, by dynamic programming
// over all amounts up to it: the series 1 / ((1 - x^v1) ... (1 - x^vk)), one
// division by (1 - x^v) per kind, cut off after the amount.
//
// Constraints: kinds sorted ascending, every value between 1 and the amount.
// Complexity: O(k * a * w) word additions and O(a * w) words of memory, a the
// amount, w = count_width(kinds, a).

#include "calculation/common/cost.h"
#include "calculation/count/natural.h"

#include <cstdint>
#include <span>

Cost count_by_table_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount);

Natural count_by_table(std::span<const std::int32_t> sorted_kinds, std::int32_t amount);

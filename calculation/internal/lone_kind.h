#pragma once
// divide_out_lone_kind: when every kind but one, of value t, shares a divisor
// g > 1, paying a comes down to paying (a - i * t) / g with t and the other
// kinds divided by g, i < g the uses of t that leave a multiple of g: every
// way uses t some i + g * j times, and the others then pay g times
// (a - i * t) / g - j * t, which t's j uses complete in units of g. Johnson's
// reduction for the largest unpayable amount, applied to the count.
//
// Constraints: every value >= 1, greatest common divisor 1, amount >= 0.
// Result: false when no kind stands apart; else true, with the kinds and the
// amount replaced, the amount by -1 when no way exists.
// Complexity: O(k log v) for k kinds up to v.

#include <cstdint>
#include <vector>

bool divide_out_lone_kind(std::vector<std::int32_t>& kinds, std::int32_t& amount);

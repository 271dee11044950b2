#pragma once
// count_by_closed_form: the number of ways to pay an amount, by walking every
// choice of how often each kind beyond the three smallest is used, as the
// enumeration does; those three then pay the rest by a formula in closed form.
//
// For two kinds p, q without common divisor and M >= 0, the ways number
// (M - q ((u M) mod p) - p ((v M) mod q)) / (p q) + 1, u = 1/q mod p and
// v = 1/p mod q (Popoviciu). With a third kind c and g = gcd(a, b), only the
// uses z of c with c z = M modulo g leave something a and b can pay:
// z = z0 + g t, each leaving M_t = M0 - c t in units of g, for t = 0 ... M0 / c.
// The sums of the residues over t are Euclid-like floor sums.
//
// Constraints: at least two kinds, sorted ascending, every value between 1
// and the amount, greatest common divisor 1. For fewer kinds the cost is the
// largest there is: the method doesn't apply.
// Complexity: O(b log amount) word operations and O(k) memory, b the number
// of branches: the choices of uses of the kinds beyond the three smallest
// that the amount leaves room for, at most the product of (amount / v + 1)
// over them.

#include "calculation/common/cost.h"
#include "calculation/count/natural.h"

#include <cstdint>
#include <span>

// The estimate takes the product for b where that stays within work_limit;
// else it counts the branches (count_branches in branches.h, from
// planning_left) as long as the count stays within work_limit. It exceeds
// work_limit when the branches do.
Cost count_by_closed_form_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount,
                               std::uint64_t work_limit, std::uint64_t& planning_left);

Natural count_by_closed_form(std::span<const std::int32_t> sorted_kinds, std::int32_t amount);

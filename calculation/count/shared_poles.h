#pragma once
// shared_poles: where the poles of 1 / ((1 - x^v_1) ... (1 - x^v_k)), the
// roots of unity whose order divides some kind, lie. A root whose order
// divides one kind alone is a simple pole of that kind's own (simple_poles.h);
// the others, of an order dividing two kinds or more, are the divisors of the
// kinds' pairwise common divisors, and they are few.
//
// Constraints: every value >= 1, sorted ascending.
// Complexity: O(k^2) common divisors, O(sqrt(v)) to factor each distinct one,
// and O(k) for each of their divisors.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The kinds with simple poles of their own, largest first: those no other
// kind is a multiple of (or equal to), since such a kind shares all its poles.
std::vector<std::size_t> kinds_with_simple_poles(std::span<const std::int32_t> kinds);

// The binomials' exponents d, ascending, whose product (1 - x^d) ... is a
// multiple of the shared poles' denominator: the product over the roots of
// unity of each order d dividing m_d >= 2 kinds of their factor to the power
// m_d.
std::vector<std::int32_t> shared_pole_exponents(std::span<const std::int32_t> kinds);

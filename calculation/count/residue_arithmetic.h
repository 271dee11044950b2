#pragma once
// residue_arithmetic: one residue at a time modulo a prime below 2^31, for
// the scalar steps around the vector passes (residue_series.h and
// simple_poles.h have their own, in forms the compiler vectorizes).
//
// Constraints: residues below p, p below 2^31 (a sum of two stays below
// 2^32); multiply_modulo takes any 64-bit factors.
// Complexity: O(1) each.

#include <cstdint>

inline std::uint32_t add_modulo(std::uint32_t a, std::uint32_t b, std::uint32_t p)
{
    const std::uint32_t sum = a + b;
    return sum >= p ? sum - p : sum;
}

inline std::uint32_t subtract_modulo(std::uint32_t a, std::uint32_t b, std::uint32_t p)
{
    return a >= b ? a - b : a + (p - b);
}

inline std::uint32_t multiply_modulo(std::uint64_t a, std::uint64_t b, std::uint32_t p)
{
    return static_cast<std::uint32_t>(a % p * (b % p) % p);
}

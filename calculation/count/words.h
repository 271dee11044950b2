#pragma once
// Fixed-width arithmetic on little-endian arrays of 64-bit words, the inner
// loops of the counting. Callers size the arrays from an upper bound on every
// value they will hold, so a carry out of the top word cannot happen.

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#endif

namespace words {

// sum[0..width) += addend[0..width). O(width).
inline void add(std::uint64_t* sum, const std::uint64_t* addend, std::size_t width)
{
    unsigned char carry = 0;
    std::size_t i = 0;
#if defined(__x86_64__) || defined(_M_X64)
    // Four add-with-carry instructions in a row keep the carry in the flags;
    // only between groups does the compiler move it through a register.
    using word = unsigned long long;
    auto* s = reinterpret_cast<word*>(sum);
    const auto* a = reinterpret_cast<const word*>(addend);
    for (; i + 4 <= width; i += 4) {
        carry = _addcarry_u64(carry, s[i], a[i], &s[i]);
        carry = _addcarry_u64(carry, s[i + 1], a[i + 1], &s[i + 1]);
        carry = _addcarry_u64(carry, s[i + 2], a[i + 2], &s[i + 2]);
        carry = _addcarry_u64(carry, s[i + 3], a[i + 3], &s[i + 3]);
    }
    for (; i < width; ++i)
        carry = _addcarry_u64(carry, s[i], a[i], &s[i]);
#else
    for (; i < width; ++i) {
        std::uint64_t s = sum[i] + addend[i];
        unsigned char c1 = s < sum[i];
        std::uint64_t t = s + carry;
        carry = c1 | (t < s);
        sum[i] = t;
    }
#endif
}

// difference[0..width) -= subtrahend[0..width), modulo 2^(64 width). O(width).
inline void subtract(std::uint64_t* difference, const std::uint64_t* subtrahend, std::size_t width)
{
    unsigned char borrow = 0;
    for (std::size_t i = 0; i < width; ++i) {
        std::uint64_t d = difference[i] - subtrahend[i];
        unsigned char b1 = difference[i] < subtrahend[i];
        std::uint64_t t = d - borrow;
        borrow = b1 | (d < borrow);
        difference[i] = t;
    }
}

} // namespace words

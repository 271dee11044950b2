#pragma once
// Int128: a signed integer of 128 bits, for the weights of the lattice method
// (sums of products of values below 2^31 with entries below 2^40) and the
// sums of the closed-form count, which can pass 2^63. Only what those sums
// need: products of two 64-bit integers, addition, subtraction, negation,
// comparison, exact division by a word, and the way back to 64 bits.
//
// Written out in two 64-bit words because the 32-bit Windows build has no
// __int128; the same code runs on every build.
// Constraints: results within [-2^127, 2^127); wraps silently beyond.
// Complexity: O(1); a product takes four 32 x 32-bit multiplications, a
// division one machine division for values below 2^64, else 64 steps of one bit.

#include <compare>
#include <cstdint>
#include <optional>
#include <utility>

class Int128 {
public:
    constexpr Int128() = default;
    constexpr Int128(std::int64_t value)
        : high_(value < 0 ? ~std::uint64_t{0} : 0)
        , low_(static_cast<std::uint64_t>(value))
    {
    }

    static constexpr Int128 product(std::int64_t a, std::int64_t b)
    {
        const bool negative = (a < 0) != (b < 0);
        const std::uint64_t x = magnitude(a), y = magnitude(b);
        const std::uint64_t x0 = x & 0xFFFFFFFFu, x1 = x >> 32, y0 = y & 0xFFFFFFFFu, y1 = y >> 32;
        const std::uint64_t p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
        Int128 result;
        result.low_ = (middle << 32) | (p00 & 0xFFFFFFFFu);
        result.high_ = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
        return negative ? -result : result;
    }

    constexpr Int128 operator-() const
    {
        Int128 result;
        result.low_ = ~low_ + 1;
        result.high_ = ~high_ + (result.low_ == 0 ? 1 : 0);
        return result;
    }

    constexpr Int128& operator+=(const Int128& other)
    {
        const std::uint64_t low = low_ + other.low_;
        high_ += other.high_ + (low < low_ ? 1 : 0);
        low_ = low;
        return *this;
    }
    constexpr Int128& operator-=(const Int128& other) { return *this += -other; }
    friend constexpr Int128 operator+(Int128 a, const Int128& b) { return a += b; }
    friend constexpr Int128 operator-(Int128 a, const Int128& b) { return a -= b; }

    friend constexpr bool operator==(const Int128&, const Int128&) = default;
    friend constexpr std::strong_ordering operator<=>(const Int128& a, const Int128& b)
    {
        if (a.high_ != b.high_)
            return static_cast<std::int64_t>(a.high_) <=> static_cast<std::int64_t>(b.high_);
        return a.low_ <=> b.low_;
    }

    // Quotient and remainder by a divisor >= 1, for a value >= 0.
    constexpr std::pair<Int128, std::uint64_t> divided_by(std::uint64_t divisor) const
    {
        Int128 quotient;
        if (high_ == 0) {
            quotient.low_ = low_ / divisor;
            return {quotient, low_ % divisor};
        }
        quotient.high_ = high_ / divisor;
        std::uint64_t remainder = high_ % divisor;
        for (int bit = 63; bit >= 0; --bit) {
            // The remainder before the shift is below the divisor; with its top
            // bit shifted out it is above it, and one subtraction, wrapping,
            // brings it back below.
            const bool carried = (remainder >> 63) != 0;
            remainder = (remainder << 1) | ((low_ >> bit) & 1);
            if (carried || remainder >= divisor) {
                remainder -= divisor;
                quotient.low_ |= std::uint64_t{1} << bit;
            }
        }
        return {quotient, remainder};
    }

    // The value, when it lies within 64 bits.
    constexpr std::optional<std::int64_t> narrow() const
    {
        const auto low = static_cast<std::int64_t>(low_);
        if (high_ != (low < 0 ? ~std::uint64_t{0} : 0))
            return std::nullopt;
        return low;
    }

private:
    static constexpr std::uint64_t magnitude(std::int64_t v)
    {
        return v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
    }

    std::uint64_t high_ = 0; // the upper word in two's complement
    std::uint64_t low_ = 0;
};

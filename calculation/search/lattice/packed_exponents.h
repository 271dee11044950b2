#pragma once
// PackedExponents: the exponents of a monomial of up to 16 variables, each
// from 0 to 2^15 - 1, four to a 64-bit word in lanes of 16 bits whose top bit
// stays clear. That bit takes the borrow of a lane's subtraction, so one word
// subtraction compares four exponents at once: whether a monomial divides
// another, and the part of one that another lacks, take a few word
// operations instead of a comparison per variable.
//
// Constraints: exponents within [0, packed_exponent_limit]; negative ones
// are packed as 0 (the positive part of a vector).
// Complexity: O(1): a few operations on each of the four words.

#include <array>
#include <cstdint>
#include <optional>

constexpr std::int64_t packed_exponent_limit = 0x7FFF;
constexpr int packed_words = 4;

struct PackedExponents {
    std::array<std::uint64_t, packed_words> words{};

    // nullopt when an exponent passes the limit.
    static std::optional<PackedExponents> pack(const std::int64_t* exponents, int dimension)
    {
        PackedExponents packed;
        for (int i = 0; i < dimension; ++i) {
            const std::int64_t e = exponents[i] > 0 ? exponents[i] : 0;
            if (e > packed_exponent_limit)
                return std::nullopt;
            packed.words[i / 4] |= static_cast<std::uint64_t>(e) << (16 * (i % 4));
        }
        return packed;
    }

    std::int64_t operator[](int i) const
    {
        return static_cast<std::int64_t>((words[i / 4] >> (16 * (i % 4))) & 0xFFFF);
    }
};

inline constexpr std::uint64_t packed_top_bits = 0x8000'8000'8000'8000u;

// Whether x^a divides x^b.
inline bool packed_divides(const PackedExponents& a, const PackedExponents& b)
{
    for (int w = 0; w < packed_words; ++w)
        if ((((b.words[w] | packed_top_bits) - a.words[w]) & packed_top_bits) != packed_top_bits)
            return false;
    return true;
}

// A bit for each exponent that isn't 0 (the top bit of its lane in one of the
// words, shifted by the word's place): a divisor's bits lie within the
// multiple's.
inline std::uint64_t packed_support(const PackedExponents& a)
{
    std::uint64_t bits = 0;
    for (int w = 0; w < packed_words; ++w)
        bits |= (((a.words[w] + ~packed_top_bits) | a.words[w]) & packed_top_bits) >> w;
    return bits;
}

// packed_support(packed_lacking(a, b)) without working out the part: the
// lanes where a_i > b_i.
inline std::uint64_t packed_support_lacking(const PackedExponents& a, const PackedExponents& b)
{
    std::uint64_t bits = 0;
    for (int w = 0; w < packed_words; ++w)
        bits |= (~((b.words[w] | packed_top_bits) - a.words[w]) & packed_top_bits) >> w;
    return bits;
}

// Whether a_i >= b_i for some i whose lane's top bit is set in `lanes`.
inline bool packed_reaches_any(const PackedExponents& a, const PackedExponents& b, const PackedExponents& lanes)
{
    std::uint64_t reached = 0;
    for (int w = 0; w < packed_words; ++w)
        reached |= ((a.words[w] | packed_top_bits) - b.words[w]) & lanes.words[w];
    return reached != 0;
}

// The sum of the exponents.
inline std::uint64_t packed_sum(const PackedExponents& a)
{
    std::uint64_t sum = 0;
    for (int w = 0; w < packed_words; ++w) {
        const std::uint64_t pairs = (a.words[w] & 0x0000'FFFF'0000'FFFFu) + (a.words[w] >> 16 & 0x0000'FFFF'0000'FFFFu);
        sum += (pairs & 0xFFFF'FFFFu) + (pairs >> 32);
    }
    return sum;
}

// The exponents max(a_i - b_i, 0).
inline PackedExponents packed_lacking(const PackedExponents& a, const PackedExponents& b)
{
    PackedExponents part;
    for (int w = 0; w < packed_words; ++w) {
        const std::uint64_t difference = (a.words[w] | packed_top_bits) - b.words[w];
        const std::uint64_t reached = (difference & packed_top_bits) >> 15; // 1 in the lanes where a_i >= b_i
        part.words[w] = difference & ~packed_top_bits & (reached * 0xFFFF);
    }
    return part;
}

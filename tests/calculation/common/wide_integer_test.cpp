// Int128 against products and sums whose exact values are known: at the
// edges of 64 bits, across the carry between its two words, and with signs.

#include "calculation/common/wide_integer.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();

TEST(Int128, ProductsBeyond64BitsComeBackExactlyWhenDividedOut)
{
    // (2^63 - 1)^2 = 2^126 - 2^64 + 1: less 2^126 and plus 2^64 leaves 1.
    const Int128 square = Int128::product(max64, max64);
    const Int128 two_124 = Int128::product(std::int64_t{1} << 62, std::int64_t{1} << 62);
    const Int128 two_126 = two_124 + two_124 + two_124 + two_124;
    const Int128 two_64 = Int128::product(std::int64_t{1} << 32, std::int64_t{1} << 32);
    EXPECT_EQ((square - two_126 + two_64).narrow(), 1);
    EXPECT_EQ(Int128::product(min64, 1).narrow(), min64);
    EXPECT_EQ(Int128::product(min64, -1).narrow(), std::nullopt); // 2^63
    EXPECT_EQ((Int128::product(min64, -1) - Int128{1}).narrow(), max64);
    EXPECT_EQ((Int128::product(2147483647, 2147483647)).narrow(), std::int64_t{4611686014132420609});
    EXPECT_EQ((Int128::product(-2147483647, 4294967296) + Int128::product(2147483647, 4294967296)).narrow(), 0);
}

TEST(Int128, AddsAcrossTheCarryBetweenItsWords)
{
    const Int128 two_64 = Int128::product(std::int64_t{1} << 32, std::int64_t{1} << 32);
    EXPECT_EQ(Int128{max64} + Int128{max64} + Int128{2}, two_64);
    EXPECT_EQ((two_64 - Int128{max64} - Int128{max64}).narrow(), 2);
    EXPECT_EQ((two_64 - Int128{max64}).narrow(), std::nullopt); // 2^63
    EXPECT_EQ(Int128{-1} + Int128{1}, Int128{0});
    EXPECT_EQ((-two_64 + two_64).narrow(), 0);
    EXPECT_EQ((-Int128{min64}).narrow(), std::nullopt);
}

TEST(Int128, OrdersAcrossSignsAndWords)
{
    const Int128 two_64 = Int128::product(std::int64_t{1} << 32, std::int64_t{1} << 32);
    const Int128 ascending[] = {
        -two_64 - Int128{1}, -two_64,       Int128{min64}, Int128{-1},         Int128{0},
        Int128{1},           Int128{max64}, two_64,        two_64 + Int128{1}, Int128::product(max64, max64)};
    for (std::size_t i = 0; i < std::size(ascending); ++i)
        for (std::size_t j = 0; j < std::size(ascending); ++j)
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << ' ' << j;
}

TEST(Int128, DividesByAWordExactly)
{
    // Known quotients at the edges of the words; then each remainder below its
    // divisor, and the quotient times the divisor plus the remainder the dividend.
    const Int128 two_64 = Int128::product(std::int64_t{1} << 32, std::int64_t{1} << 32);
    const std::uint64_t max_word = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(two_64.divided_by(2).first, Int128{std::int64_t{1} << 62} + Int128{std::int64_t{1} << 62});
    EXPECT_EQ(two_64.divided_by(max_word).first, Int128{1});
    EXPECT_EQ(two_64.divided_by(max_word).second, 1u);
    EXPECT_EQ(Int128::product(max64, max64).divided_by(max64).first, Int128{max64});
    EXPECT_EQ(Int128::product(max64, max64).divided_by(max64).second, 0u);
    const Int128 dividends[] = {Int128{0},
                                Int128{1},
                                Int128{max64},
                                two_64 - Int128{1},
                                two_64,
                                Int128::product(max64, max64),
                                Int128::product(3037000499, 1518500249)};
    const std::int64_t divisors[] = {1, 2, 3, 7, 4294967295, 4294967297, max64 / 3, max64};
    for (const Int128& dividend : dividends)
        for (std::int64_t divisor : divisors) {
            const auto [quotient, remainder] = dividend.divided_by(static_cast<std::uint64_t>(divisor));
            EXPECT_LT(remainder, static_cast<std::uint64_t>(divisor));
            // Quotients within 64 bits rebuild the dividend; the others can only
            // come from a dividend of at least 2^63 divisors.
            if (const std::optional<std::int64_t> narrow = quotient.narrow())
                EXPECT_EQ(Int128::product(*narrow, divisor) + Int128{static_cast<std::int64_t>(remainder)}, dividend);
            else
                EXPECT_LE(Int128::product(max64, divisor), dividend);
        }
}

} // namespace

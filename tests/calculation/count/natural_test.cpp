#include "calculation/count/natural.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(Natural, PrintsDecimalAcrossWordAndChunkBoundaries)
{
    EXPECT_EQ(Natural().to_decimal(), "0");
    EXPECT_EQ(Natural(7).to_decimal(), "7");
    EXPECT_EQ(Natural(1'000'000'000).to_decimal(), "1000000000");
    EXPECT_EQ(Natural(10'000'000'000'000'000'000ull).to_decimal(), "10000000000000000000");
    EXPECT_EQ(Natural(UINT64_MAX).to_decimal(), "18446744073709551615");
    const std::vector<std::uint64_t> two_to_the_64{0, 1};
    EXPECT_EQ(Natural::from_words(two_to_the_64).to_decimal(), "18446744073709551616");
    const std::vector<std::uint64_t> two_to_the_128_minus_1{UINT64_MAX, UINT64_MAX, 0, 0};
    EXPECT_EQ(Natural::from_words(two_to_the_128_minus_1).to_decimal(), "340282366920938463463374607431768211455");
}

TEST(Natural, AddsAndSubtractsWithCarryAcrossWords)
{
    Natural n(UINT64_MAX);
    n += Natural(1);
    EXPECT_EQ(n.to_decimal(), "18446744073709551616");
    EXPECT_EQ(n.words().size(), 2u);
    n -= Natural(1);
    EXPECT_EQ(n, Natural(UINT64_MAX));
    EXPECT_EQ(n.words().size(), 1u);
    n -= Natural(UINT64_MAX);
    EXPECT_EQ(n, Natural(0));
    EXPECT_TRUE(n.words().empty());
}

TEST(Natural, MultipliesByAWordAndAddsWithCarriesBetweenHalves)
{
    Natural n(UINT64_MAX);
    n.multiply_add(UINT32_MAX, UINT32_MAX);
    EXPECT_EQ(n.to_decimal(), "79228162495817593519834398720");
    const std::vector<std::uint64_t> two_to_the_64{0, 1};
    n = Natural::from_words(two_to_the_64);
    n.multiply_add(UINT32_MAX, 0);
    n.multiply_add(UINT32_MAX, 5);
    EXPECT_EQ(n.to_decimal(), "340282366762482138453292676318389862405");
    n.multiply_add(0, 0);
    EXPECT_EQ(n, Natural(0));
    EXPECT_TRUE(n.words().empty());
}

TEST(Natural, ComparesByValueNotByStoredWords)
{
    const std::vector<std::uint64_t> padded{5, 0, 0};
    EXPECT_EQ(Natural::from_words(padded), Natural(5));
    const std::vector<std::uint64_t> big{0, 1};
    EXPECT_LT(Natural(UINT64_MAX), Natural::from_words(big));
    EXPECT_GT(Natural(3), Natural(2));
    const std::vector<std::uint64_t> high_differs{1, 2}, low_larger{UINT64_MAX, 1};
    EXPECT_GT(Natural::from_words(high_differs), Natural::from_words(low_larger));
}

} // namespace

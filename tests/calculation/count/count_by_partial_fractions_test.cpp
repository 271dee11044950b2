// The count by partial fractions against an independent table of
// arbitrary-precision naturals and against the halving on words, on the
// shapes that take its different paths: kinds sharing divisors (the shared
// poles) or none, kinds that divide others (no simple poles of their own),
// steps below the vector width and beyond half the period, amounts below and
// far above the shared poles' degree.

#include "calculation/count/count_by_halving.h"
#include "calculation/count/count_by_partial_fractions.h"
#include "calculation/count/simple_poles.h"

#include "count_by_naturals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

std::string listed(const std::vector<std::int32_t>& kinds, std::int32_t amount)
{
    std::string text;
    for (auto v : kinds)
        text += std::to_string(v) + ' ';
    return text + "amount " + std::to_string(amount);
}

// A shape of random request: `count` kinds, each a random value up to
// `largest` times a factor drawn from `factors` (shared divisors), sorted,
// greatest common divisor 1.
struct Shape {
    const char* name;
    int count;
    std::int32_t largest;
    std::vector<std::int32_t> factors;
};

std::vector<std::int32_t> drawn(std::mt19937& random, const Shape& shape)
{
    std::uniform_int_distribution<std::int32_t> value(1, shape.largest);
    std::uniform_int_distribution<std::size_t> factor(0, shape.factors.size() - 1);
    std::vector<std::int32_t> kinds(static_cast<std::size_t>(shape.count));
    do {
        for (auto& v : kinds)
            v = value(random) * shape.factors[factor(random)];
    } while (std::accumulate(kinds.begin(), kinds.end(), 0, std::gcd<int, int>) != 1);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

class PartialFractions : public testing::TestWithParam<Shape> {};

TEST_P(PartialFractions, AgreeWithArbitraryPrecisionBelowAndAboveTheSharedDegree)
{
    std::mt19937 random(31);
    for (int round = 0; round < 40; ++round) {
        const auto kinds = drawn(random, GetParam());
        const std::int32_t amount = std::uniform_int_distribution<std::int32_t>(kinds.back(), 20'000)(random);
        ASSERT_EQ(count_by_partial_fractions(kinds, amount, 1 + round % 3), ways_by_naturals(kinds, amount))
            << listed(kinds, amount);
    }
}

TEST_P(PartialFractions, AgreeWithTheHalvingOnWordsNearTheLargestAmount)
{
    std::mt19937 random(2027);
    for (int round = 0; round < 6; ++round) {
        const auto kinds = drawn(random, GetParam());
        const std::int32_t amount = std::uniform_int_distribution<std::int32_t>(1 << 30, 2147483647)(random);
        ASSERT_EQ(count_by_partial_fractions(kinds, amount, 2), count_by_halving(kinds, amount))
            << listed(kinds, amount);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PartialFractions,
                         testing::Values(Shape{"TwoKinds", 2, 300, {1}}, Shape{"FewCoprimeKinds", 4, 2000, {1}},
                                         Shape{"SharedSmallDivisors", 6, 300, {1, 2, 3, 4, 6, 12}},
                                         Shape{"SharedLargeDivisors", 5, 12, {1, 97, 194, 291}},
                                         // Values within a few of each other: steps of 1 to 8 between them.
                                         Shape{"CloseTogether", 5, 8, {1}}, Shape{"ManyKinds", 16, 150, {1, 2, 5}},
                                         Shape{"Repeated", 6, 3, {1, 7}}),
                         [](const testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

TEST(PartialFractions, CountKindsThatAllDivideOthers)
{
    // Every kind divides another or equals one: no simple poles at all, the
    // whole count is the shared poles' part.
    for (const auto& kinds : {std::vector<std::int32_t>{1, 1}, std::vector<std::int32_t>{2, 3, 4, 6, 12, 12},
                              std::vector<std::int32_t>{5, 7, 35, 35}}) {
        for (std::int32_t amount : {35, 1000, 4321}) {
            std::vector<std::int32_t> usable;
            std::copy_if(kinds.begin(), kinds.end(), std::back_inserter(usable),
                         [amount](std::int32_t v) { return v <= amount; });
            EXPECT_EQ(count_by_partial_fractions(usable, amount, 2), ways_by_naturals(usable, amount))
                << listed(usable, amount);
        }
    }
}

TEST(PartialFractions, GiveTheSameCountAtAnyNumberOfThreads)
{
    const std::vector<std::int32_t> kinds{1009, 2018, 3001, 4507, 5003, 6006, 7919, 9973};
    const std::int32_t amount = 2147483647;
    const Natural alone = count_by_partial_fractions(kinds, amount, 1);
    EXPECT_EQ(alone, count_by_halving(kinds, amount));
    for (unsigned threads : {2u, 3u, 8u, 64u})
        EXPECT_EQ(count_by_partial_fractions(kinds, amount, threads), alone) << threads;
}

TEST(SimplePoles, GiveEveryValueOfAPeriodAtOnceAsOneAtATime)
{
    // Turned and negated by steps beyond half the period, with several cycles.
    const std::uint32_t prime = 2147483629;
    const std::vector<std::int32_t> kinds{6, 10, 15, 77, 91, 1000};
    for (std::size_t own : {std::size_t{3}, std::size_t{4}, std::size_t{5}}) {
        const SimplePoles share(kinds, own, prime);
        std::vector<std::uint32_t> values(static_cast<std::size_t>(kinds[own]));
        share.first_values(values);
        for (std::size_t n = 0; n < values.size(); ++n)
            ASSERT_EQ(values[n], share(n + 7 * values.size())) << kinds[own] << " at " << n;
    }
}

} // namespace

// The denumerant against the textbook table modulo its prime at every amount
// up to many of its periods, on the shapes that take its different parts:
// shared poles of period 1 and beyond, kinds without simple poles of their
// own; and the count that closes the branches with it against the closed
// form's three kinds, at amounts near 2^31, for every number of closing kinds
// and threads.

#include "calculation/common/crew.h"
#include "calculation/count/count_by_closed_form.h"
#include "calculation/count/count_by_denumerant.h"
#include "calculation/count/denumerant.h"

#include "count_by_naturals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

struct DenumerantCase {
    const char* name;
    std::vector<std::int32_t> kinds;
    std::size_t amounts = 40'000; // beyond a few periods of the shared part
};

class DenumerantShapes : public testing::TestWithParam<DenumerantCase> {};

TEST_P(DenumerantShapes, AgreeWithTheTableAtEveryAmount)
{
    // A wide prime, and one so small that the quotient n / L passes it (the
    // falling factorials then wrap around modulo the prime).
    const auto& [name, kinds, amounts] = GetParam();
    for (const std::uint32_t prime : {2147483629u, 1009u}) {
        std::vector<std::uint64_t> ways(amounts, 0);
        ways[0] = 1;
        for (std::int32_t value : kinds)
            for (std::size_t n = static_cast<std::size_t>(value); n < amounts; ++n)
                ways[n] = (ways[n] + ways[n - static_cast<std::size_t>(value)]) % prime;
        Crew crew(2);
        const Denumerant denumerant(kinds, prime, crew);
        for (std::size_t n = 0; n < amounts; ++n)
            ASSERT_EQ(denumerant(n), ways[n]) << "at " << n << " modulo " << prime;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DenumerantShapes,
                         testing::Values(DenumerantCase{"TwoKinds", {5, 8}},
                                         DenumerantCase{"PairwiseCoprime", {7, 11, 13, 17, 19}},
                                         // Pairwise common divisors 2, 3, 5 and 7: shared poles of period 210.
                                         DenumerantCase{"SharedSmallDivisors", {6, 10, 15, 21, 35}},
                                         DenumerantCase{"SharedLargeDivisor", {291, 485, 679, 1000}},
                                         // 3, 6 and 10 divide another kind: their poles are all shared.
                                         DenumerantCase{"KindsDividingOthers", {3, 6, 9, 10, 20}},
                                         DenumerantCase{"Repeated", {4, 4, 9, 9, 25}},
                                         // Pairwise common divisors 19, 23, 29 and 31: L = 392 863, e = 10.
                                         DenumerantCase{"LongSharedTable", {437, 589, 667, 899}, 8'000'000}),
                         [](const testing::TestParamInfo<DenumerantCase>& info) {
                             return std::string(info.param.name);
                         });

// `small` values log-uniform in [10^3, 10^6] and `large` in [10^6.5, 10^8.7],
// sorted, greatest common divisor 1; the smallest `shared` of them made
// multiples of `divisor`.
std::vector<std::int32_t> drawn(std::mt19937& random, int small, int large, int shared = 0, std::int32_t divisor = 1)
{
    std::uniform_real_distribution<double> low(3.0, 6.0), high(6.5, 8.7);
    std::vector<std::int32_t> kinds(static_cast<std::size_t>(small + large));
    do {
        for (std::size_t i = 0; i < kinds.size(); ++i)
            kinds[i] = static_cast<std::int32_t>(
                std::round(std::pow(10.0, i < static_cast<std::size_t>(small) ? low(random) : high(random))));
        std::sort(kinds.begin(), kinds.end());
        for (std::size_t i = 0; i < static_cast<std::size_t>(shared); ++i)
            kinds[i] -= kinds[i] % divisor;
    } while (std::accumulate(kinds.begin(), kinds.end(), 0, std::gcd<int, int>) != 1);
    return kinds;
}

// A request the closed form answers in a few million branches at the most.
struct Request {
    std::vector<std::int32_t> kinds;
    std::int32_t amount;
};

std::vector<Request> requests_both_count(std::uint32_t seed, int shared, std::int32_t divisor)
{
    std::mt19937 random(seed);
    std::vector<Request> requests;
    while (requests.size() < 8) {
        const int large = std::uniform_int_distribution<int>(1, 3)(random);
        Request r{drawn(random, 7 - large, large, shared, divisor),
                  static_cast<std::int32_t>(std::pow(2.0, std::uniform_real_distribution<double>(20, 31)(random)))};
        std::uint64_t planning = 100'000'000;
        if (r.kinds.back() <= r.amount &&
            count_by_closed_form_cost(r.kinds, r.amount, 200'000'000, planning).word_operations <= 200'000'000)
            requests.push_back(r);
    }
    return requests;
}

bool has_denumerant(std::span<const std::int32_t> closing)
{
    std::vector<std::int32_t> kinds(closing.begin(), closing.end());
    const std::int32_t divisor = std::accumulate(kinds.begin(), kinds.end(), 0, std::gcd<int, int>);
    for (auto& v : kinds)
        v /= divisor;
    return Denumerant::estimate(kinds).has_value();
}

std::string listed(const Request& r)
{
    std::string text;
    for (auto v : r.kinds)
        text += std::to_string(v) + ' ';
    return text + "amount " + std::to_string(r.amount);
}

TEST(CountByDenumerant, AgreesWithTheClosedFormForEveryNumberOfClosingKinds)
{
    // The closing kinds coprime, or sharing 2 or 6 (rests they can't pay skipped).
    std::vector<int> checked(7, 0);
    for (const auto& [shared, divisor] : {std::pair{0, 1}, std::pair{4, 2}, std::pair{5, 6}}) {
        for (const Request& r : requests_both_count(2027 + static_cast<std::uint32_t>(divisor), shared, divisor)) {
            const Natural expected = count_by_closed_form(r.kinds, r.amount);
            // Closing with the small kinds only (a large one takes long passes),
            // where the shared part's table is within its bound.
            for (std::size_t closing = 4;
                 closing <= std::min<std::size_t>(6, r.kinds.size() - 1) && r.kinds[closing - 1] <= 1'000'000;
                 ++closing) {
                if (!has_denumerant(std::span(r.kinds).first(closing)))
                    continue;
                ASSERT_EQ(count_by_denumerant(r.kinds, r.amount, closing, 2), expected)
                    << listed(r) << ", closing " << closing;
                ++checked[closing];
            }
        }
    }
    for (std::size_t closing = 4; closing <= 6; ++closing)
        EXPECT_GT(checked[closing], 0) << "closing " << closing;
}

TEST(CountByDenumerant, AgreesWithArbitraryPrecisionAtSmallAmounts)
{
    // Counts beyond one prime: small kinds at amounts where they take many.
    std::mt19937 random(7);
    for (int round = 0; round < 12; ++round) {
        Request r{{}, std::uniform_int_distribution<std::int32_t>(300, 30'000)(random)};
        do {
            r.kinds.resize(6);
            for (auto& v : r.kinds)
                v = std::uniform_int_distribution<std::int32_t>(1, 300)(random);
        } while (std::accumulate(r.kinds.begin(), r.kinds.end(), 0, std::gcd<int, int>) != 1);
        std::sort(r.kinds.begin(), r.kinds.end());
        ASSERT_EQ(count_by_denumerant(r.kinds, r.amount, 4, 1 + round % 3), ways_by_naturals(r.kinds, r.amount))
            << listed(r);
    }
}

TEST(CountByDenumerant, GivesTheSameCountAtAnyNumberOfThreads)
{
    const Request r{{1946467, 2785512, 3047324, 5314076, 13967899, 23985217, 400412782, 428242660}, 2147483647};
    std::uint64_t planning = 100'000'000;
    const DenumerantCost estimate = count_by_denumerant_cost(r.kinds, r.amount, 1'000'000'000, planning);
    ASSERT_EQ(estimate.closing, 4u);
    const Natural alone = count_by_denumerant(r.kinds, r.amount, estimate.closing, 1);
    EXPECT_EQ(alone, count_by_closed_form(r.kinds, r.amount));
    for (unsigned threads : {2u, 3u, 8u})
        EXPECT_EQ(count_by_denumerant(r.kinds, r.amount, estimate.closing, threads), alone) << threads;
}

} // namespace

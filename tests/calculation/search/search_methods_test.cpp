// The search methods against each other and against the plain definitions:
// Sylvester's closed form and the three-value method against Round Robin on
// random pairs and triples, Round Robin's folded sweeps against a plain walk
// through the residue table.

#include "calculation/search/close_values.h"
#include "calculation/search/frobeniuszahl.h"
#include "calculation/search/lattice/binomial_groebner.h"
#include "calculation/search/lattice/divisor_index.h"
#include "calculation/search/lattice/lattice_frobenius.h"
#include "calculation/search/lattice/packed_exponents.h"
#include "calculation/search/lattice/packed_reach.h"
#include "calculation/search/lattice/residue_lattice.h"
#include "calculation/search/lattice/run_queue.h"
#include "calculation/search/lattice/turns_at_once.h"
#include "calculation/search/round_robin.h"
#include "calculation/search/three_values.h"
#include "lattice/monomial_ideal.h"
#include "plain_recursion.h"
#include "value_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <optional>
#include <queue>
#include <random>
#include <vector>

namespace {

std::optional<std::int64_t> by_lattice(const std::vector<std::int32_t>& sorted_values)
{
    StepBudget unbounded(std::numeric_limits<std::uint64_t>::max());
    return frobenius_by_lattice(sorted_values, unbounded);
}

// Round Robin's sweeps on each vector unit; where the processor lacks AVX2,
// asking for it runs the baseline again.
constexpr SweepUnit sweep_units[] = {SweepUnit::baseline, SweepUnit::avx2};

const char* named(SweepUnit unit)
{
    return unit == SweepUnit::avx2 ? " on AVX2" : " on the baseline unit";
}

// Round Robin as first told: one walk through the table per value, in 64-bit
// amounts, starting each cycle at its cheapest residue.
std::int64_t round_robin_walk(const std::vector<std::int32_t>& sorted_values)
{
    const std::int32_t m = sorted_values.front();
    constexpr std::int64_t unreached = std::numeric_limits<std::int64_t>::max();
    std::vector<std::int64_t> shortest(m, unreached);
    shortest[0] = 0;
    for (std::int32_t a : sorted_values) {
        const std::int32_t d = std::gcd(m, a);
        for (std::int32_t p = 0; p < d; ++p) {
            std::int32_t r = p;
            for (std::int32_t q = p + d; q < m; q += d)
                if (shortest[q] < shortest[r])
                    r = q;
            std::int64_t n = shortest[r];
            for (std::int32_t step = m / d - 1; step > 0 && n != unreached; --step) {
                n += a;
                r = static_cast<std::int32_t>((r + static_cast<std::int64_t>(a)) % m);
                n = std::min(n, shortest[r]);
                shortest[r] = n;
            }
        }
    }
    return *std::max_element(shortest.begin(), shortest.end()) - m;
}

// Round Robin on each number of threads and each vector unit against the
// plain walk; so is the table capped by the answer itself (its largest
// quotient at the cap, in bytes where it fits) and by a bound that takes
// cells of 16 bits.
void expect_the_plain_walk(const std::vector<std::int32_t>& values, std::initializer_list<std::size_t> thread_counts)
{
    const std::int64_t expected = round_robin_walk(values);
    const std::int64_t m = values.front();
    for (const std::size_t threads : thread_counts) {
        for (const SweepUnit unit : sweep_units) {
            EXPECT_EQ(round_robin(values, threads, unit), expected)
                << listed(values) << "on " << threads << " threads" << named(unit);
            for (const std::int64_t bound : {expected, expected + 300 * m})
                EXPECT_EQ(round_robin_below(values, bound, threads, unit), expected)
                    << listed(values) << "below " << bound << " on " << threads << " threads" << named(unit);
        }
    }
}

// Two values take Sylvester's a * b - a - b inside Frobeniuszahl.
TEST(TwoValues, MatchThePlainDefinitionOnSmallPairs)
{
    for (std::int32_t a = 1; a <= 20; ++a)
        for (std::int32_t b = a + 1; b <= 20; ++b) {
            const std::vector<std::int32_t> values{b, a};
            if (!coprime(values))
                continue;
            const auto expected = PlainRecursion(values, 100'000'000).largest_unpayable();
            ASSERT_TRUE(expected.has_value());
            EXPECT_EQ(Frobeniuszahl(values), FrobeniusAnswer(*expected)) << listed(values);
        }
}

TEST(TwoValues, MatchRoundRobinOnRandomPairs)
{
    std::mt19937 random(2);
    std::uniform_int_distribution<std::int32_t> smallest(2, 60'000), anywhere(2, 2147483647);
    int compared = 0;
    for (int round = 0; round < 300; ++round) {
        const auto values = sorted_distinct({smallest(random), anywhere(random)});
        if (!coprime(values) || values.size() < 2)
            continue;
        ++compared;
        ASSERT_EQ(Frobeniuszahl(values), FrobeniusAnswer(round_robin(values))) << listed(values);
    }
    EXPECT_GT(compared, 150);
}

// Four values or more with one that stands apart from a divisor of all the
// others: Johnson's reduction inside Frobeniuszahl, repeated while it applies.
TEST(LoneValue, MatchesRoundRobinOnRandomSets)
{
    std::mt19937 random(4);
    std::uniform_int_distribution<std::int32_t> lone(2, 3000), divisor(2, 30), multiple(2, 400), others(3, 8);
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        const std::int32_t g = divisor(random);
        std::vector<std::int32_t> values{lone(random)};
        for (int i = others(random); i > 0; --i)
            values.push_back(g * multiple(random));
        values = sorted_distinct(values);
        if (!coprime(values) || values.size() < 4)
            continue;
        ++compared;
        ASSERT_EQ(Frobeniuszahl(values), FrobeniusAnswer(std::max<std::int64_t>(round_robin(values), 0)))
            << listed(values);
    }
    EXPECT_GT(compared, 200);
}

TEST(LoneValue, OpensListsBeyondTheWorkBound)
{
    // 1000 * (20000 ... 20098) and 2147483647: the smallest value is past
    // 10 000 000, but divided out it leaves 20000 ... 20098 (with 2147483647,
    // which those pay), whose largest unpayable amount is Roberts'
    // (floor((a - 2) / 98) + 1) * a - 1.
    std::vector<std::int32_t> values{2147483647};
    for (std::int32_t i = 0; i < 99; ++i)
        values.push_back(1000 * (20000 + i));
    const std::int64_t reduced = ((20000 - 2) / 98 + 1) * std::int64_t{20000} - 1;
    EXPECT_EQ(Frobeniuszahl(values), FrobeniusAnswer(1000 * reduced + 999 * std::int64_t{2147483647}));
}

TEST(FrobeniusOfThree, MatchesThePlainDefinitionOnSmallTriples)
{
    for (std::int32_t a = 1; a <= 14; ++a)
        for (std::int32_t b = a; b <= 14; ++b)
            for (std::int32_t c = b; c <= 14; ++c) {
                const std::vector<std::int32_t> values{a, b, c};
                if (!coprime(values))
                    continue;
                const auto expected = PlainRecursion(values, 100'000'000).largest_unpayable();
                ASSERT_TRUE(expected.has_value());
                // The plain search says 0 where nothing is unpayable; the method -1.
                EXPECT_EQ(std::max<std::int64_t>(frobenius_of_three(a, b, c), 0), *expected) << listed(values);
            }
}

TEST(FrobeniusOfThree, MatchesRoundRobinOnRandomTriples)
{
    // Smallest values small enough for the table; the others anywhere up to
    // 2^31 - 1, so that every product in the method is near its limit, or
    // close together, which makes long runs in the continued fraction.
    std::mt19937 random(31);
    std::uniform_int_distribution<std::int32_t> smallest(2, 60'000), anywhere(2, 2147483647), offset(1, 500);
    int compared = 0;
    for (int round = 0; round < 600; ++round) {
        const std::int32_t a = smallest(random);
        const std::int32_t b = round % 2 ? anywhere(random) : a + offset(random);
        const std::int32_t c = round % 3 ? anywhere(random) : b + offset(random);
        const auto values = sorted_distinct({a, b, c});
        if (!coprime(values) || values.front() < 2)
            continue;
        ++compared;
        ASSERT_EQ(frobenius_of_three(c, a, b), round_robin(values)) << listed(values);
    }
    EXPECT_GT(compared, 300);
}

TEST(FrobeniusOfThree, TakesOutCommonDivisorsOfPairs)
{
    EXPECT_EQ(frobenius_of_three(6, 10, 15), 29);
    EXPECT_EQ(frobenius_of_three(6, 9, 20), 43);
    EXPECT_EQ(frobenius_of_three(3, 5, 8), 7); // 8 = 3 + 5 adds nothing
    EXPECT_EQ(frobenius_of_three(1, 1000, 2147483647), -1);
}

TEST(FrobeniusOfThree, AnswersTheLargestValues)
{
    // Roberts' formula for three consecutive values: (floor((a - 2) / 2) + 1) * a - 1.
    const std::int64_t a = 2147483645;
    EXPECT_EQ(frobenius_of_three(a, a + 1, a + 2), ((a - 2) / 2 + 1) * a - 1);
}

TEST(RoundRobin, MatchesThePlainWalkAcrossFoldingDepths)
{
    // Smallest values from a few cells (walked directly) to a few hundred
    // thousand (folded two or three times), steps of every size against them.
    std::mt19937 random(9);
    int compared = 0;
    for (const std::int32_t largest_smallest : {50, 5'000, 70'000, 400'000}) {
        std::uniform_int_distribution<std::int32_t> smallest(2, largest_smallest), count(2, 7);
        for (int round = 0; round < 12; ++round) {
            const std::int32_t m = smallest(random);
            std::uniform_int_distribution<std::int32_t> value(m, round % 2 ? 2147483647 : 3 * m);
            const std::vector<std::int32_t> values = drawn_beside(m, count(random), value, random);
            if (!coprime(values))
                continue;
            ++compared;
            const std::int64_t expected = round_robin_walk(values);
            for (const SweepUnit unit : sweep_units)
                ASSERT_EQ(round_robin(values, default_calculation_threads(), unit), expected)
                    << listed(values) << named(unit);
        }
    }
    EXPECT_GT(compared, 30);
}

TEST(RoundRobin, MatchesThePlainWalkOnShortRows)
{
    // Steps just above 0 or just below the table size lay the table out in
    // rows of a few cells, whose columns are cut into pieces; a step near a
    // third of it does the same one fold further down. Steps that divide the
    // table size make every column a cycle of its own. Large steps read the
    // columns through, upward too, and a read-through walk's stored fold can
    // be read through once more. With several threads, rows shorter than a
    // few thousand cells are cut into pieces for them, longer ones shared out
    // by columns. Walking up, a short row comes first and leaves some runs
    // to begin a row later.
    struct Case {
        std::int32_t m;
        std::vector<std::int32_t> steps;
    };
    const Case cases[] = {
        {40'009, {1, 2, 3, 5, 17}},
        {40'009, {40'008, 40'007, 40'001}},
        {300'007, {1, 299'999, 15, 100'002}},
        {300'001, {100'000, 7, 300'000}},
        {1'000'003, {333'334, 499'999, 13}},
        {600'000, {200'000, 150'000, 7}},
        {600'000, {400'000, 7}},
        {1'000'003, {666'669}},
        {1'060'000, {240'000, 1}},
        {300'007, {4'095, 4'096, 295'911, 2'000}},
        {65'537, {1'000, 65'534, 65'437, 60'537, 3, 65'530}},
        {200'003, {7, 199'900, 190'000, 199'997, 12'345, 199'999}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> values{c.m};
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            values.push_back(static_cast<std::int32_t>((i + 1) * c.m + c.steps[i]));
        values = sorted_distinct(values);
        ASSERT_TRUE(coprime(values)) << listed(values);
        expect_the_plain_walk(values, {1, 3});
    }
}

TEST(RoundRobin, GivesTheSameAnswerOnAnyNumberOfThreads)
{
    // Tables large enough to be shared out, steps of every size; a few values
    // far apart, whose quotients stay large, or many, which soon fit in 16 bits.
    std::mt19937 random(11);
    std::uniform_int_distribution<std::int32_t> smallest(1 << 18, 1 << 19), few(2, 6), many(12, 24);
    int compared = 0;
    for (int round = 0; round < 10; ++round) {
        const std::int32_t m = smallest(random);
        std::uniform_int_distribution<std::int32_t> value(m, round % 4 == 0 ? 2147483647 : 4 * m);
        const std::vector<std::int32_t> values = drawn_beside(m, round % 2 ? few(random) : many(random), value, random);
        if (!coprime(values))
            continue;
        ++compared;
        const std::int64_t alone = round_robin(values, 1);
        ASSERT_EQ(alone, round_robin_walk(values)) << listed(values);
        for (const std::size_t threads : {1, 2, 5})
            for (const SweepUnit unit : sweep_units)
                ASSERT_EQ(round_robin(values, threads, unit), alone)
                    << listed(values) << "on " << threads << " threads" << named(unit);
    }
    EXPECT_GT(compared, 6);
}

TEST(RoundRobin, NarrowsTheTableOnlyWhereEveryQuotientFits)
{
    // After m and m + 1 the quotient of residue r is r: with m = 65536 the
    // largest is 65535, the most 16 bits hold, and the table narrows; with
    // m = 65537 it is 65536 and the table must stay wide. Both go on to more
    // values, near and far. Many values spread out narrow it a few values later.
    std::mt19937 random(16);
    for (const std::int32_t m : {65'535, 65'536, 65'537, 300'007}) {
        for (int round = 0; round < 4; ++round) {
            std::uniform_int_distribution<std::int32_t> value(m, round % 2 ? 3 * m : 2147483647);
            std::vector<std::int32_t> values{m};
            if (m < 300'000)
                values.push_back(m + 1);
            for (int i = 0; i < 12; ++i)
                values.push_back(value(random));
            values = sorted_distinct(values);
            if (!coprime(values))
                continue;
            const std::int64_t expected = round_robin_walk(values);
            for (const std::size_t threads : {1, 2})
                EXPECT_EQ(round_robin(values, threads), expected) << listed(values) << "on " << threads << " threads";
        }
    }
}

TEST(RoundRobinBelow, EndsAsTheWideTableAtEachEdgeOfTheCellWidths)
{
    // A table capped at the largest quotient itself, and at the last and
    // first caps of one-byte, two-byte and 32-bit cells (254, 255, 65534,
    // 65535); tables large enough for threads and folds, spread values
    // whose quotients stay small and a few far ones.
    std::mt19937 random(23);
    std::uniform_int_distribution<std::int32_t> smallest(200'000, 600'000), count(4, 12);
    int compared = 0;
    for (int round = 0; round < 6; ++round) {
        const std::int32_t m = smallest(random);
        std::uniform_int_distribution<std::int32_t> value(m, round % 3 ? 4 * m : 12 * m);
        const std::vector<std::int32_t> values = drawn_beside(m, count(random), value, random);
        if (!coprime(values))
            continue;
        const std::int64_t expected = round_robin(values);
        const std::int64_t largest_quotient = (expected + m) / m;
        ASSERT_LT(largest_quotient, 254) << listed(values);
        ++compared;
        for (const std::int64_t cap :
             {largest_quotient, std::int64_t{254}, std::int64_t{255}, std::int64_t{65534}, std::int64_t{65535}}) {
            for (const SweepUnit unit : sweep_units) {
                ASSERT_EQ(round_robin_below(values, (cap - 1) * m + m - 1, 2, unit), expected)
                    << listed(values) << "capped at " << cap << named(unit);
            }
        }
    }
    EXPECT_GT(compared, 3);
}

TEST(RoundRobinBelow, MatchesTheWideTableAndTheLatticeMethodBelowTheEightSmallest)
{
    // As Frobeniuszahl takes it: 11 to 14 values from [m, 3m] or [m, 2^31 - 1],
    // below the answer for their eight smallest; the lattice method on all of
    // them too where the smallest is small and the values near it.
    std::mt19937 random(1108);
    std::uniform_int_distribution<std::int32_t> count(11, 14);
    int compared = 0, by_all_three = 0;
    for (int round = 0; round < 16; ++round) {
        const bool small = round % 4 < 2, near = round % 2 == 0;
        const std::int32_t m = std::uniform_int_distribution<std::int32_t>(2, small ? 20'000 : 300'000)(random);
        std::uniform_int_distribution<std::int32_t> value(m, near ? 3 * m : 2147483647);
        std::vector<std::int32_t> values{m};
        for (const int wanted = count(random); std::ssize(values) < wanted;)
            values = sorted_distinct((values.push_back(value(random)), values));
        const std::vector<std::int32_t> eight(values.begin(), values.begin() + 8);
        if (!coprime(eight))
            continue;
        ++compared;
        const std::int64_t wide = round_robin(values);
        const std::optional<std::int64_t> bound = by_lattice(eight);
        ASSERT_TRUE(bound) << listed(eight);
        ASSERT_GE(*bound, wide) << listed(values);
        for (const std::size_t threads : {1, 2}) {
            ASSERT_EQ(round_robin_below(values, *bound, threads), wide)
                << listed(values) << "below " << *bound << " on " << threads << " threads";
        }
        if (small && near) {
            ++by_all_three;
            ASSERT_EQ(by_lattice(values), wide) << listed(values);
        }
    }
    EXPECT_GT(compared, 10);
    EXPECT_GT(by_all_three, 2);
}

TEST(RoundRobin, CarriesShortStepsThroughTheTableTogether)
{
    // Values whose steps through the table are short, forward (just above a
    // multiple of m) or back (just below one), step 1 among them, alone or
    // beside spread ones; tables from a few hundred cells to more than the
    // threads share out. The joint passes take turns forward and back until
    // neither changes a cell; the spread values are walked one by one after.
    std::mt19937 random(23);
    int compared = 0;
    for (const std::int32_t largest_smallest : {600, 20'000, 300'000, 600'000}) {
        std::uniform_int_distribution<std::int32_t> smallest(largest_smallest / 2, largest_smallest);
        std::uniform_int_distribution<int> few(0, 6), spread_count(0, 3);
        for (int round = 0; round < 8; ++round) {
            const std::int32_t m = smallest(random);
            const std::int32_t short_reach = std::min(4096, m / 4);
            std::uniform_int_distribution<std::int32_t> short_step(1, short_reach), any_step(1, m - 1);
            // Quotients of 1 and 2, and for a few rounds as large as 31 bits allow.
            std::uniform_int_distribution<std::int32_t> quotient(1, round % 4 == 3 ? 2147483647 / m - 1 : 2);
            std::vector<std::int32_t> values{m};
            const auto add = [&](std::int32_t step) { values.push_back(quotient(random) * m + step); };
            if (round % 2 == 0)
                add(1);
            for (int i = round % 3 == 1 ? 0 : few(random); i > 0; --i)
                add(short_step(random));
            for (int i = round % 3 == 2 ? 0 : few(random); i > 0; --i)
                add(m - short_step(random));
            for (int i = spread_count(random); i > 0; --i)
                add(any_step(random));
            values = sorted_distinct(values);
            if (!coprime(values))
                continue;
            ++compared;
            expect_the_plain_walk(values, {1, 2, 5});
        }
    }
    EXPECT_GT(compared, 24);
}

TEST(RoundRobin, CarriesStepsOfACommonDifferenceInItsOrder)
{
    // Values m + d, m + 2d, ... and 2m + d, 2m + 2d, ... step 1, 2, ... through
    // the cells ordered by d. Values m + h + c i near half the table, with
    // 2h = m + c, step 1, 3, 5, ... through the cells ordered by h, taken as
    // h - m (ordered by h, the steps would cost less than nothing). Steps back
    // by multiples of d (2m - d, ...) would cost less than nothing in either
    // order, and a value off the sequence would be left over: those lists go
    // the usual way.
    std::mt19937 random(29);
    int compared = 0;
    for (const std::int32_t largest_smallest : {3'000, 300'000, 600'000}) {
        std::uniform_int_distribution<std::int32_t> smallest(largest_smallest / 2, largest_smallest);
        std::uniform_int_distribution<int> count(2, 30), quotient(1, 2), half_difference(0, 4);
        for (int round = 0; round < 12; ++round) {
            const std::int32_t m = smallest(random), n = count(random);
            std::vector<std::int32_t> values{m};
            if (round % 4 == 1) {
                std::int32_t c = 2 * half_difference(random) + 2 - m % 2;
                while (std::gcd((m + c) / 2, m) != 1)
                    c += 2;
                const std::int32_t h = (m + c) / 2;
                for (std::int32_t i = 0; i < n; ++i)
                    values.push_back(quotient(random) * m + h + c * i);
            } else {
                // Up to n d < m: beyond, a step of a large multiple of d would
                // cost less than nothing as well.
                std::uniform_int_distribution<std::int32_t> difference(2, m / (n + 1));
                std::int32_t d = difference(random);
                while (std::gcd(d, m) != 1)
                    --d;
                for (std::int32_t i = 1; i <= n; ++i)
                    values.push_back(quotient(random) * m + (round % 4 == 2 ? -d * i : d * i));
                if (round % 4 == 3)
                    values.push_back(m + d / 2 + 1);
            }
            values = sorted_distinct(values);
            if (!coprime(values))
                continue;
            ++compared;
            expect_the_plain_walk(values, {1, 2});
        }
    }
    EXPECT_GT(compared, 28);
}

TEST(RoundRobin, WalksShortStepsOneByOneWhereTheJointPassesWouldTakeLong)
{
    // Steps all multiples of 50, with m one more than a multiple of 50: a
    // residue of another class modulo 50 is reached only across the table's
    // end, up to 49 times, a pass each. In the order of the cells by 50 they
    // are steps 1 to 30; beside spread steps they are walked one by one.
    // A step of 1 that costs 1000 beside one of 4000 that costs 1 (forward,
    // or back) pays every distance, but the cheapest paths cross the end a
    // dozen times: the joint passes run out of their allowance, and the
    // values are walked one by one from a fresh table. Alone, and beside
    // spread steps.
    const std::int32_t m = 300'001;
    std::vector<std::int32_t> multiples_of_50{m};
    for (std::int32_t k = 1; k <= 30; ++k)
        multiples_of_50.push_back(m + 50 * k);
    const std::vector<std::int32_t> dear_and_cheap{m, m + 4000, 1000 * m + 1};
    const std::vector<std::int32_t> dear_and_cheap_back{m, 2 * m - 4000, 1000 * m - 1};
    // The same in the order of the cells by 7 (steps 1 and 4000 there).
    const std::vector<std::int32_t> dear_and_cheap_by_7{m, m + 4000 * 7, 1000 * m + 7};
    const auto with_spread = [](std::vector<std::int32_t> values) {
        values.insert(values.end(), {m + 123'457, 2 * m + 77'777});
        return values;
    };
    for (const auto& list : {multiples_of_50, with_spread(multiples_of_50), dear_and_cheap, with_spread(dear_and_cheap),
                             dear_and_cheap_back, with_spread(dear_and_cheap_back), dear_and_cheap_by_7}) {
        const std::vector<std::int32_t> values = sorted_distinct(list);
        ASSERT_TRUE(coprime(values)) << listed(values);
        expect_the_plain_walk(values, {1, 2});
    }
}

// A search method on random lists of 2 to `most` values from [low, high],
// against the plain definition (which says 0 where the methods say -1).
template <typename Method>
void expect_the_plain_definition(Method method, unsigned seed, std::int32_t low, std::int32_t high, int most)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> value(low, high), count(2, most);
    for (int round = 0; round < 500; ++round) {
        std::vector<std::int32_t> values(count(random));
        for (auto& v : values)
            v = value(random);
        values = sorted_distinct(values);
        if (!coprime(values))
            continue;
        const auto expected = PlainRecursion(values, 50'000'000).largest_unpayable();
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(std::max<std::int64_t>(method(values), 0), *expected) << listed(values);
    }
}

TEST(RoundRobin, MatchesThePlainDefinitionOnSmallSets)
{
    expect_the_plain_definition([](const std::vector<std::int32_t>& values) { return round_robin(values); }, 77, 2, 25,
                                6);
}

TEST(LatticeMethod, MatchesRoundRobinOnRandomLists)
{
    // 2 to 12 values from [m, 3m] or from [m, 2^31 - 1]; the smallest up to
    // 10^6 for up to 6 values, and less for more, where the method's work
    // grows with the smallest value too; a few of 9 and 10 values up to
    // 10^6, whose corners take the searches that share them many turns.
    struct Shape {
        std::int32_t count;
        std::int32_t largest_smallest;
        int rounds;
    };
    const Shape shapes[] = {{2, 1'000'000, 30}, {3, 1'000'000, 30}, {4, 1'000'000, 40}, {5, 1'000'000, 30},
                            {6, 1'000'000, 20}, {7, 100'000, 12},   {8, 30'000, 10},    {9, 10'000, 8},
                            {10, 3'000, 6},     {12, 1'000, 6},     {9, 1'000'000, 4},  {10, 1'000'000, 2}};
    std::mt19937 random(2008);
    int compared = 0;
    for (const Shape& shape : shapes) {
        std::uniform_int_distribution<std::int32_t> smallest(2, shape.largest_smallest);
        for (int round = 0; round < shape.rounds; ++round) {
            const std::int32_t m = smallest(random);
            std::uniform_int_distribution<std::int32_t> value(m, round % 2 ? 2147483647 : 3 * m);
            std::vector<std::int32_t> values{m};
            while (std::ssize(values) < shape.count)
                values = sorted_distinct((values.push_back(value(random)), values));
            if (!coprime(values))
                continue;
            ++compared;
            ASSERT_EQ(by_lattice(values), round_robin(values)) << listed(values);
        }
    }
    EXPECT_GT(compared, 150);
}

TEST(LatticeMethod, MatchesThePlainDefinitionOnSmallLists)
{
    // Repeated residues, values that are multiples of the smallest, a 1
    // among them: pure powers of degree 1 and lattices with short vectors.
    expect_the_plain_definition([](const std::vector<std::int32_t>& values) { return *by_lattice(values); }, 1960, 1,
                                40, 7);
}

// Lists far beyond the table, with the answers of the peer pipeline: 4ti2's
// Gröbner basis of the values (4ti2-groebner) and Frobby's frobgrob on it.
TEST(LatticeMethod, AgreesWith4ti2AndFrobbyOnLargeLists)
{
    struct Known {
        std::vector<std::int32_t> values;
        std::int64_t answer;
    };
    const Known known[] = {
        {{2000000000, 2000000001, 2000000003, 2000000005}, 800000001999999999},
        {{1209262695, 1326970307, 1362286841, 1621498397, 2137680572}, 1098447112202},
        {{1195184974, 1256003053, 1270418664, 1436846113, 1849106842}, 897325639565},
        {{1214463979, 1353822643, 1584766973, 1868214481, 2091764046}, 1047884489543},
        {{555386840, 626727354, 662832191, 712632149, 757095880, 887200377}, 179396779802},
        {{637140999, 692487287, 834417800, 870680827, 898243859, 926916294}, 197087171879},
        {{50030314, 52471132, 55406933, 59769575, 67557120, 82550122, 88508415}, 5416840748},
        {{53240447, 54861116, 60123316, 71732048, 76496156, 85962432, 93683473}, 6654153749},
        {{1167755351, 1256675791, 1345035367, 1367609960, 1488456658, 1560588952, 1869195249, 1879841589},
         167715236440},
        // Nine and ten values within the work bound, the last two of them
        // near its edge (2.12 and 2.00 * 10^8 steps).
        {{1085131218, 1103582930, 1134651365, 1352166704, 1687083443, 1793145023, 1871882248, 1898215211, 2046448687},
         110766822986},
        {{54577303, 55631738, 58366649, 63311624, 66872880, 75908705, 76777743, 77999215, 86693451, 93991567},
         2622490957},
        {{525923578, 538888934, 550535682, 580986534, 673856391, 696327743, 711969249, 787699461, 849467786, 940918276},
         33614896338},
        {{1209262695, 1275303749, 1326970307, 1362286841, 1524616341, 1621498397, 1888959306, 2039016528, 2087880751,
          2137680572},
         89055699899},
        {{559272378, 618406109, 647473236, 719553555, 759753266, 814385845, 817441233, 859359550, 927698735, 972682338},
         42993939958},
        {{1098788755, 1117460739, 1126791113, 1279567782, 1380113716, 1459090172, 1520017960, 1606383376, 1931358277,
          2101649690},
         78257365312},
        // Its queue of pairs still grows at a quarter of the budget, then
        // shrinks to nothing.
        {{1124522955, 1138554163, 1378391037, 1445611745, 1510949297, 1799955617, 1883722934, 1936505417, 1981161548,
          2038657752},
         96185535687},
    };
    for (const Known& k : known) {
        EXPECT_EQ(by_lattice(k.values), k.answer) << listed(k.values);
        EXPECT_EQ(Frobeniuszahl(k.values), FrobeniusAnswer(k.answer)) << listed(k.values);
    }
}

// The monomials outside the ideal, walked as the order ideal they form: in
// each variable from 0 upwards until a generator divides; stops counting
// past `limit`.
std::int64_t standard_monomials(const std::vector<LatticeVector>& generators, int dimension, std::int64_t limit)
{
    LatticeVector m{};
    std::int64_t count = 0;
    const auto walk = [&](const auto& self, int variable) -> void {
        if (variable == dimension) {
            ++count;
            return;
        }
        for (m[variable] = 0; count <= limit && !in_ideal(generators, m, dimension); ++m[variable])
            self(self, variable + 1);
        m[variable] = 0;
    };
    walk(walk, 0);
    return count;
}

// The completion's basis is complete: each residue of the smallest value a1
// has exactly one cheapest way to be paid by the other values, so the
// monomials outside the initial ideal number exactly a1. A basis that misses
// an element leaves its initial ideal too small, and more monomials outside
// it, even where the heaviest of them happens to be the same.
TEST(LatticeMethod, LeavesOneStandardMonomialPerResidueOfTheSmallestValue)
{
    // 3 to 7 values, the smallest up to 3000, the others up to three times
    // it, or anywhere up to 2^31 - 1, or close to it (where two elements
    // take turns on parts far out, many rounds at once); started from the
    // reduced basis and the pure powers x_i^a1, which make every variable a
    // unit.
    std::mt19937 random(4711);
    int compared = 0;
    for (int round = 0; round < 180; ++round) {
        const int count = 3 + round % 5;
        const std::int32_t m = std::uniform_int_distribution<std::int32_t>(2, 3000)(random);
        const std::int32_t largest[] = {3 * m, 2147483647, m + 2 * count};
        std::uniform_int_distribution<std::int32_t> value(m + 1, largest[round % 3]);
        std::vector<std::int32_t> values{m};
        while (std::ssize(values) < count)
            values = sorted_distinct((values.push_back(value(random)), values));
        if (!coprime(values))
            continue;
        const int dimension = count - 1;
        const std::vector<std::int64_t> weights(values.begin() + 1, values.end());
        std::vector<LatticeVector> start = *residue_lattice_basis(values);
        for (int i = 0; i < dimension; ++i) {
            LatticeVector power{};
            power[i] = m;
            start.push_back(power);
        }
        StepBudget unbounded(std::numeric_limits<std::uint64_t>::max());
        const auto generators = initial_ideal_generators(weights, start, unbounded);
        ASSERT_TRUE(generators) << listed(values);
        ++compared;
        ASSERT_EQ(standard_monomials(*generators, dimension, 4 * std::int64_t{m}), m) << listed(values);
    }
    EXPECT_GT(compared, 150);
}

TEST(LatticeMethod, ReducesThePairsOfElementsTakenOut)
{
    // Found by fuzzing: an element whose leading part a new one divided was
    // taken out with its pairs still waiting, though another pair had been
    // skipped on their account; the basis came out incomplete, without a
    // pure power of one variable.
    const std::vector<std::int32_t> values{257, 25137, 365567, 852736, 1031960, 1047928};
    EXPECT_EQ(by_lattice(values), round_robin(values));
}

TEST(LatticeMethod, AnswersArithmeticSequencesNear2To31)
{
    // Roberts' formula for a, a + d, ..., a + s d with gcd(a, d) = 1:
    // (floor((a - 2) / s) + 1) a + (d - 1)(a - 1) - 1. Few values close
    // together have corners far out (about a / s in one variable), which
    // the completion reaches only by taking two elements' turns many
    // rounds at once.
    struct Sequence {
        std::int64_t a, d;
        int s;
    };
    const Sequence sequences[] = {{2147483627, 1, 4}, {2147483000, 1, 3}, {2000000001, 7, 4}, {1999999999, 1000, 5},
                                  {2147483641, 2, 2}, {1500000001, 3, 6}, {2147483600, 1, 7}, {123456791, 11, 4}};
    for (const Sequence& q : sequences) {
        std::vector<std::int32_t> values;
        for (int i = 0; i <= q.s; ++i)
            values.push_back(static_cast<std::int32_t>(q.a + i * q.d));
        const std::int64_t expected = ((q.a - 2) / q.s + 1) * q.a + (q.d - 1) * (q.a - 1) - 1;
        EXPECT_EQ(Frobeniuszahl(values), FrobeniusAnswer(expected)) << listed(values);
        StepBudget bounded(200'000'000); // three values take another method inside Frobeniuszahl
        EXPECT_EQ(frobenius_by_lattice(values, bounded), expected) << listed(values);
    }
}

TEST(LatticeMethod, AnswersSixteenValuesNear2To31)
{
    // Roberts' formula for a, a + 1, ..., a + 15: (floor((a - 2) / 15) + 1) * a - 1.
    const std::int64_t a = 2147483632;
    std::vector<std::int32_t> values;
    values.reserve(16);
    for (int i = 0; i < 16; ++i)
        values.push_back(static_cast<std::int32_t>(a + i));
    EXPECT_EQ(Frobeniuszahl(values), FrobeniusAnswer(((a - 2) / 15 + 1) * a - 1));
}

// The packed operations, four exponents to a word, against the same entry
// by entry, on exponents near each other and at the ends of a lane.
TEST(PackedExponents, AgreeWithTheExponentsEntryByEntry)
{
    std::mt19937 random(2024);
    std::uniform_int_distribution<std::int64_t> near(0, 6), anywhere(0, packed_exponent_limit);
    for (int round = 0; round < 4000; ++round) {
        const int dimension = 1 + round % max_lattice_dimension;
        LatticeVector a{}, b{}, lanes{};
        for (int i = 0; i < dimension; ++i) {
            a[i] = round % 2 ? near(random) : anywhere(random);
            b[i] = round % 2 ? near(random) : anywhere(random);
            lanes[i] = near(random) % 2;
        }
        const PackedExponents pa = *PackedExponents::pack(a.data(), dimension);
        const PackedExponents pb = *PackedExponents::pack(b.data(), dimension);
        PackedExponents top_bits;
        for (int i = 0; i < dimension; ++i)
            top_bits.words[i / 4] |= static_cast<std::uint64_t>(lanes[i]) << (16 * (i % 4) + 15);
        bool divides = true, reaches = false;
        std::int64_t sum = 0;
        for (int i = 0; i < dimension; ++i) {
            divides = divides && a[i] <= b[i];
            reaches = reaches || (lanes[i] && a[i] >= b[i]);
            sum += a[i];
        }
        ASSERT_EQ(packed_divides(pa, pb), divides);
        ASSERT_EQ(packed_reaches_any(pa, pb, top_bits), reaches);
        ASSERT_EQ(packed_sum(pa), static_cast<std::uint64_t>(sum));
        const PackedExponents lacking = packed_lacking(pa, pb);
        for (int i = 0; i < dimension; ++i)
            ASSERT_EQ(lacking[i], std::max<std::int64_t>(a[i] - b[i], 0));
        ASSERT_EQ(packed_support_lacking(pa, pb), packed_support(lacking));
        // A divisor's support bits lie within its multiple's, and only a
        // vector of zeros has none.
        if (divides) {
            ASSERT_EQ(packed_support(pa) & ~packed_support(pb), 0u);
        }
        ASSERT_EQ(packed_support(pa) == 0, std::all_of(a.begin(), a.end(), [](std::int64_t e) { return e == 0; }));
    }
    const LatticeVector too_large{packed_exponent_limit + 1};
    EXPECT_EQ(PackedExponents::pack(too_large.data(), 1), std::nullopt);
}

// The test of many packed monomials at once, on each unit (where the
// processor lacks AVX2, asking for it runs the baseline again), against the
// test of one: every count up to 64, lanes marked or not, exponents equal to
// the reach or one off it.
TEST(PackedExponents, AreTestedSixtyFourAtOnceAsOneByOne)
{
    std::mt19937 random(64);
    std::uniform_int_distribution<std::int64_t> exponent(0, 4), mark(0, 3);
    for (const ReachUnit unit : {ReachUnit::baseline, ReachUnit::avx2}) {
        for (int round = 0; round < 400; ++round) {
            const int dimension = 1 + round % max_lattice_dimension;
            const int count = round % 65;
            LatticeVector reach{};
            PackedExponents lanes;
            for (int i = 0; i < dimension; ++i) {
                reach[i] = exponent(random);
                if (mark(random) == 0)
                    lanes.words[i / 4] |= std::uint64_t{1} << (16 * (i % 4) + 15);
            }
            const PackedExponents b = *PackedExponents::pack(reach.data(), dimension);
            std::vector<PackedExponents> a;
            std::uint64_t expected = 0;
            for (int j = 0; j < count; ++j) {
                LatticeVector e{};
                for (int i = 0; i < dimension; ++i)
                    e[i] = exponent(random);
                a.push_back(*PackedExponents::pack(e.data(), dimension));
                expected |= std::uint64_t{!packed_reaches_any(a.back(), b, lanes)} << j;
            }
            ASSERT_EQ(packed_unreached(a.data(), count, b, lanes, unit), expected)
                << "count " << count << " dimension " << dimension << (unit == ReachUnit::avx2 ? " on AVX2" : "");
        }
    }
}

// The divisor index against a plain search, after monomials were added and
// taken out in between: every divisor (or multiple) of a query is visited,
// once, with its own packed exponents (none where one passes the packed
// limit), and those of one support in the order they were added, which
// decides which of equal reducers the completion takes.
TEST(DivisorIndex, VisitsEveryDivisorWithItsPackedExponentsInTheOrderAdded)
{
    constexpr int dimension = 5;
    std::mt19937 random(17);
    std::uniform_int_distribution<std::int64_t> exponent(-3, 9), chance(0, 19);
    std::vector<LatticeVector> monomials;
    std::vector<bool> alive;
    DivisorIndex index(dimension, 6);
    const auto add = [&] {
        LatticeVector e{};
        for (int i = 0; i < dimension; ++i)
            e[i] = chance(random) == 0 ? packed_exponent_limit + exponent(random) : exponent(random);
        index.add(static_cast<std::uint32_t>(monomials.size()), e.data());
        monomials.push_back(e);
        alive.push_back(true);
    };
    const auto divides = [&](const LatticeVector& a, const LatticeVector& b) {
        for (int i = 0; i < dimension; ++i)
            if (a[i] > 0 && a[i] > std::max<std::int64_t>(b[i], 0))
                return false;
        return true;
    };
    const auto support = [&](const LatticeVector& e) { return index.support(e.data()); };
    for (int round = 0; round < 300; ++round) {
        add();
        if (chance(random) < 8) {
            std::uint32_t g = std::uniform_int_distribution<std::uint32_t>(0, monomials.size() - 1)(random);
            if (alive[g]) {
                index.remove(g, monomials[g].data());
                alive[g] = false;
            }
        }
        LatticeVector query{};
        for (int i = 0; i < dimension; ++i)
            query[i] = exponent(random) + (round % 3 == 0 ? packed_exponent_limit : 0);
        for (const bool dividing : {true, false}) {
            std::vector<std::uint32_t> visited;
            std::uint64_t looked = 0;
            const auto visit = [&](std::uint32_t g, const PackedExponents* packed) {
                EXPECT_LT(g, monomials.size());
                if (g >= monomials.size())
                    return false;
                EXPECT_TRUE(alive[g]) << g;
                const std::optional<PackedExponents> own = PackedExponents::pack(monomials[g].data(), dimension);
                EXPECT_EQ(packed != nullptr, own.has_value()) << g;
                if (packed && own) {
                    EXPECT_EQ(packed->words, own->words) << g;
                }
                visited.push_back(g);
                return false;
            };
            if (dividing)
                EXPECT_FALSE(index.any_dividing(query.data(), looked, visit));
            else
                index.each_divided(query.data(), looked, visit);
            for (std::uint32_t g = 0; g < monomials.size(); ++g) {
                if (alive[g] && (dividing ? divides(monomials[g], query) : divides(query, monomials[g]))) {
                    ASSERT_EQ(std::count(visited.begin(), visited.end(), g), 1)
                        << "round " << round << " element " << g;
                }
            }
            for (std::size_t k = 0; k < visited.size(); ++k)
                for (std::size_t l = k + 1; l < visited.size(); ++l)
                    if (support(monomials[visited[k]]) == support(monomials[visited[l]])) {
                        ASSERT_LT(visited[k], visited[l]) << "round " << round;
                    }
            EXPECT_GE(looked, visited.size());
        }
        // A visit that finds what it looks for ends the search.
        bool found = false;
        std::uint64_t looked = 0;
        const bool any = std::any_of(monomials.begin(), monomials.end(), [&](const LatticeVector& m) {
            return alive[&m - monomials.data()] && divides(m, query);
        });
        ASSERT_EQ(index.any_dividing(query.data(), looked,
                                     [&](std::uint32_t g, const PackedExponents*) {
                                         EXPECT_FALSE(found) << "visited after the search ended";
                                         found = divides(monomials[g], query);
                                         return found;
                                     }),
                  any);
    }
}

// The completion's queue of pairs, filled a run at a time, against one heap:
// runs empty, single or long, values from a small range (ties within a run
// and across runs), pops between runs down to empty (the runs left moved
// together on the way) or only a few.
TEST(RunQueue, PopsInTheOrderOfOneHeap)
{
    std::mt19937 random(31);
    std::uniform_int_distribution<int> value(0, 40), length(0, 100), pops(0, 100);
    RunQueue<int> runs;
    std::priority_queue<int, std::vector<int>, std::greater<>> heap;
    for (int round = 0; round < 2000; ++round) {
        const int n = round % 7 == 0 ? 1000 : length(random);
        for (int j = 0; j < n; ++j) {
            const int x = value(random);
            runs.push(x);
            heap.push(x);
        }
        runs.close_run();
        ASSERT_EQ(runs.size(), heap.size());
        for (int p = round % 11 == 0 ? static_cast<int>(heap.size()) : pops(random); p > 0 && !heap.empty(); --p) {
            ASSERT_EQ(runs.top(), heap.top()) << "round " << round;
            runs.pop();
            heap.pop();
        }
        ASSERT_EQ(runs.size(), heap.size());
        ASSERT_EQ(runs.empty(), heap.empty());
    }
}

// Two elements taking turns on a part, one step at a time, each step only
// while its leading part divides what is left and, where weights are given,
// what is left keeps a positive weight and entries below `most`: the rounds
// taken at once must be no more (a step whose leading part doesn't divide is
// no reduction) and, where nothing else bounds them, no fewer.
std::int64_t rounds_step_by_step(LatticeVector h, int sign, const LatticeVector& a, const LatticeVector& b,
                                 int dimension, std::int64_t most, std::span<const std::int64_t> weights = {})
{
    const auto step = [&](const LatticeVector& by) {
        for (int i = 0; i < dimension; ++i)
            if (by[i] > 0 && sign * h[i] < by[i])
                return false;
        for (int i = 0; i < dimension; ++i)
            h[i] -= sign * by[i];
        if (weights.empty())
            return true;
        for (int i = 0; i < dimension; ++i)
            if (std::llabs(h[i]) >= most)
                return false;
        return weight(h, weights) > Int128{0};
    };
    std::int64_t rounds = 0;
    while (rounds < most && step(a) && step(b))
        ++rounds;
    return rounds;
}

TEST(TakingTurns, TakesAsManyRoundsAsOneStepAtATime)
{
    // x1^10: x1^2 -> x2 and x2 -> x1 take a unit of x1 a round, while x1^2
    // still divides: 9 rounds, the last from x1^2 down to x1.
    const LatticeVector h{10, 0}, a{2, -1}, b{-1, 1};
    EXPECT_EQ(rounds_in_reach(h, 1, a.data(), b.data(), 2, 1000), 9);
    EXPECT_EQ(rounds_step_by_step(h, 1, a, b, 2, 1000), 9);
    // The trailing part of -h, the same.
    const LatticeVector minus_h{-10, 0};
    EXPECT_EQ(rounds_in_reach(minus_h, -1, a.data(), b.data(), 2, 1000), 9);

    // Small random vectors, both signs, parts that fall, stay or grow.
    std::mt19937 random(1986);
    std::uniform_int_distribution<std::int64_t> step_entry(-3, 3), h_entry(-20, 60);
    int taken = 0;
    for (int round = 0; round < 3000; ++round) {
        const int dimension = 2 + round % 4;
        const int sign = round % 3 ? 1 : -1;
        LatticeVector h{}, a{}, b{};
        for (int i = 0; i < dimension; ++i) {
            h[i] = h_entry(random);
            a[i] = step_entry(random);
            b[i] = step_entry(random);
        }
        if (std::none_of(a.begin(), a.end(), [](std::int64_t e) { return e > 0; }) ||
            std::none_of(b.begin(), b.end(), [](std::int64_t e) { return e > 0; }))
            continue;
        const std::int64_t expected = rounds_step_by_step(h, sign, a, b, dimension, 500);
        taken += expected > 1 && expected < 500;
        ASSERT_EQ(rounds_in_reach(h, sign, a.data(), b.data(), dimension, 500), expected)
            << "h " << h[0] << ' ' << h[1] << ", a " << a[0] << ' ' << a[1] << ", b " << b[0] << ' ' << b[1];
    }
    EXPECT_GT(taken, 200); // cases of several rounds, not only none or unbounded
}

TEST(TakingTurns, TakesTheRoundsThatHoldAtOnce)
{
    // Small vectors and weights, h on the positive side, parts that fall,
    // stay or grow, and weights that turn negative after some rounds.
    std::mt19937 random(1987);
    std::uniform_int_distribution<std::int64_t> step_entry(-3, 3), h_entry(-10, 60), weight_of(1, 5);
    constexpr std::int64_t limit = 1000;
    int taken = 0, as_many = 0;
    for (int round = 0; round < 4000; ++round) {
        const int dimension = 2 + round % 4;
        const int sign = round % 3 ? 1 : -1;
        std::vector<std::int64_t> weights;
        LatticeVector h{}, a{}, b{};
        for (int i = 0; i < dimension; ++i) {
            weights.push_back(weight_of(random));
            h[i] = h_entry(random);
            a[i] = step_entry(random);
            b[i] = step_entry(random);
        }
        const auto positive = [](const LatticeVector& v) {
            return std::any_of(v.begin(), v.end(), [](std::int64_t e) { return e > 0; });
        };
        bool cancel = true; // a round that moves nothing
        for (int i = 0; i < dimension; ++i)
            cancel = cancel && a[i] + b[i] == 0;
        if (!positive(a) || !positive(b) || weight(h, weights) <= Int128{0} || cancel)
            continue;
        const std::int64_t most = rounds_step_by_step(h, sign, a, b, dimension, limit, weights);
        const TurnsTaken turns = turns_at_once(h, sign, a.data(), b.data(), weights, limit);
        ASSERT_EQ(turns.after.has_value(), most >= 1) << "round " << round;
        if (!turns.after)
            continue;
        // after = h - n sign (a + b), for the n taken.
        int moved = 0;
        while (a[moved] + b[moved] == 0)
            ++moved;
        const std::int64_t n = (h[moved] - (*turns.after)[moved]) / (sign * (a[moved] + b[moved]));
        for (int i = 0; i < dimension; ++i)
            ASSERT_EQ((*turns.after)[i], h[i] - n * sign * (a[i] + b[i])) << "round " << round;
        ASSERT_GE(n, 1) << "round " << round;
        ASSERT_LE(n, most) << "round " << round;
        ++taken;
        if (most == rounds_in_reach(h, sign, a.data(), b.data(), dimension, limit)) {
            ASSERT_EQ(n, most) << "round " << round;
            as_many += most > 1;
        }
    }
    EXPECT_GT(taken, 300);
    EXPECT_GT(as_many, 100); // cases where every round in reach holds
}

TEST(TakingTurns, RefusesRoundsThatWouldCarryAPartPastTheLimit)
{
    // A part far out in x0 lets about 2^38 rounds into reach, while x1 grows
    // by 2^31 a round: the states pass the limit after a few hundred, and
    // the rounds in between must not overflow on the way there.
    constexpr std::int64_t limit = std::int64_t{1} << 40;
    const std::vector<std::int64_t> weights{1 << 30, 1};
    const LatticeVector h{limit - 1, 0};
    const LatticeVector a{1, -(std::int64_t{1} << 30)}, b{1, -(std::int64_t{1} << 30)};
    ASSERT_GT(rounds_in_reach(h, 1, a.data(), b.data(), 2, limit), std::int64_t{1} << 37);
    const TurnsTaken turns = turns_at_once(h, 1, a.data(), b.data(), weights, limit);
    ASSERT_TRUE(turns.after.has_value());
    const std::int64_t n = (h[0] - (*turns.after)[0]) / 2;
    EXPECT_GE(n, 1);
    ASSERT_LT(n, limit >> 31);
    EXPECT_EQ((*turns.after)[1], n * (std::int64_t{1} << 31));
}

TEST(LatticeMethod, GivesUpWhenItsBudgetIsSpentOrItsQueueOfPairsWontEmptyInTime)
{
    // Eight values need millions of steps: a thousand don't answer.
    const std::vector<std::int32_t> eight{1167755351, 1256675791, 1345035367, 1367609960,
                                          1488456658, 1560588952, 1869195249, 1879841589};
    StepBudget small(1000);
    EXPECT_EQ(frobenius_by_lattice(eight, small), std::nullopt);
    // A few dozen pairs turned through for long: the queue stays about the
    // same size, so the whole budget goes (on every build alike, now that
    // they reduce alike).
    const std::vector<std::int32_t> sequence{1500000001, 1500000004, 1500000007, 1500000010,
                                             1500000013, 1500000016, 1500000019};
    StepBudget million(1'000'000);
    EXPECT_EQ(frobenius_by_lattice(sequence, million), std::nullopt);
    EXPECT_EQ(million.left(), 0u);
    // Twelve random values near 2^31: the queue still grows at the fifth
    // sixteenth of the budget, and the method gives up there.
    const std::vector<std::int32_t> twelve{1076640918, 1364293678, 1373339013, 1373782903, 1449441147, 1451947760,
                                           1601832008, 1682062217, 1694387680, 1823650993, 1919312190, 2034411799};
    constexpr std::uint64_t full = 225'000'000;
    StepBudget budget(full);
    EXPECT_EQ(frobenius_by_lattice(twelve, budget), std::nullopt);
    EXPECT_GT(budget.left(), full / 2);
    // Eleven random values of 10^9: the queue peaks at the fifth look and then
    // shrinks too slowly to be empty by the end (the completion would take 1.1
    // times the budget, the corners as much again): it gives up at the seventh.
    const std::vector<std::int32_t> eleven{566964394, 577002157, 577190507, 616675391, 695548049, 745893707,
                                           770667115, 813997197, 877464335, 919755799, 941870332};
    StepBudget for_eleven(full);
    EXPECT_EQ(frobenius_by_lattice(eleven, for_eleven), std::nullopt);
    EXPECT_GT(for_eleven.left(), full / 2);
    // Values crowded at both ends of their spread: the queue stays at about
    // 1 900 pairs while the basis grows (until it passes its bound, after
    // 1.3 * 10^9 steps), and the method gives up at the fifth look.
    const std::vector<std::int32_t> crowded{1923338571, 1923338572, 1923338573, 1923394127, 1923394128, 1923394129};
    StepBudget for_crowded(full);
    EXPECT_EQ(frobenius_by_lattice(crowded, for_crowded), std::nullopt);
    EXPECT_GT(for_crowded.left(), full / 2);
}

TEST(LatticeMethod, AnswersWhereItsQueueRestsOnAPlateauForFourLooks)
{
    // Eight values crowded at the top: the queue stays within a sixteenth of
    // about 15 400 pairs from the third look to the sixth while the basis
    // grows by two fifths, then empties (after 1.26 * 10^8 steps). The answer
    // is checked against the method for close values, which counts these
    // down from the largest value.
    const std::vector<std::int32_t> values{1747879346, 1747883495, 1747919883, 1747941943,
                                           1747964192, 1747972692, 1747972693, 1747972694};
    StepBudget budget(225'000'000);
    StepBudget unbounded(std::numeric_limits<std::uint64_t>::max());
    const std::optional<std::int64_t> answer = frobenius_by_lattice(values, budget);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer, frobenius_of_close_values(values, unbounded));
}

// Which method answers shows only in what is answered: each case sits at an
// edge of a bound, and its answer comes from a closed form.
TEST(MethodChoice, AnswersOrRefusesAtTheEdgesOfTheBounds)
{
    const auto sequence = [](std::int64_t a, int count) {
        std::vector<std::int32_t> values;
        values.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            values.push_back(static_cast<std::int32_t>(a + i));
        return values;
    };
    const auto roberts = [](std::int64_t a, std::int64_t s) { return FrobeniusAnswer(((a - 2) / s + 1) * a - 1); };
    // Values close together are answered at any size and number.
    EXPECT_EQ(Frobeniuszahl(sequence(1'900'000'000, 100)), roberts(1'900'000'000, 99));
    EXPECT_EQ(Frobeniuszahl(sequence(1'900'000'000, 16)), roberts(1'900'000'000, 15));
    // Seventeen values with the smallest just inside the table's bound, and
    // four values there, where the lattice method is the cheaper.
    EXPECT_EQ(Frobeniuszahl(sequence(10'000'000, 17)), roberts(10'000'000, 16));
    EXPECT_EQ(Frobeniuszahl(sequence(10'000'000, 4)), roberts(10'000'000, 3));
    EXPECT_EQ(Frobeniuszahl(sequence(10'000'001, 4)), roberts(10'000'001, 3));
    // Twelve random values near 2^31 need more than the bound (over 10^9
    // steps): refused. (Nine and ten values within it are among
    // AgreesWith4ti2AndFrobbyOnLargeLists.)
    const std::vector<std::int32_t> twelve{1076640918, 1364293678, 1373339013, 1373782903, 1449441147, 1451947760,
                                           1601832008, 1682062217, 1694387680, 1823650993, 1919312190, 2034411799};
    EXPECT_EQ(Frobeniuszahl(twelve), FrobeniusAnswer(TooCostly{}));
    // Five near multiples (offsets up to 2 500): the lattice method first
    // gets four times what the method for near multiples typically spends,
    // too little here; neither that method (which needs 18 times its typical
    // cost) nor the one for close values answers within its budget, and the
    // lattice method does when it tries again with all it may spend. (Round
    // Robin's answer, beyond its bound here.)
    const std::vector<std::int32_t> near{200882710, 401766205, 602649311, 803529533, 1004414385};
    EXPECT_EQ(Frobeniuszahl(near), FrobeniusAnswer(std::int64_t{56029511740749}));
}

// Where Round Robin's 32-bit table doesn't fit, from 11 values on: its table
// in one byte a cell, below the answer for a few of the smallest values, at
// the edges of its memory and work bounds, of the cell widths and of the
// choice of those values; the quotients' sets where they cost less or the
// table doesn't fit at all. Each number is the 32-bit table's too.
TEST(MethodChoice, CapsTheTableBelowTheAnswerForTheSmallestValues)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> values;
        FrobeniusAnswer answer;
    };
    const Case cases[] = {
        {"eleven random values the lattice method answers only beyond its bound (2.4 * 10^8 steps)",
         {35030314, 36468999, 37471132, 40406933, 44769575, 52557120, 53300458, 56433609, 60042368, 66558228, 67550122},
         std::int64_t{1435047728}},
        {"from 161061273, the largest smallest value whose byte table fits the memory bound",
         {161061273, 163246272, 173239369, 192036775, 199292971, 206148228, 214830371, 222920737, 243227339, 243624346,
          286531904},
         std::int64_t{7235682774}},
        {"from 161061274 on the byte table doesn't fit either; the lattice method gives up, the quotients' sets "
         "answer (9.7 * 10^8 words)",
         {161061274, 162817714, 175623639, 223860220, 251819580, 257834104, 305152955, 307001344, 311088253, 315207960,
          317986432},
         std::int64_t{8991062380}},
        {"ten values near 2^31 beside 90000001: quotients up to 1325 take two bytes a cell, beyond the memory "
         "bound; the lattice method then gets its own bound and doesn't finish within it",
         {90000001, 1905319633, 1917855011, 1924186101, 1927693420, 1941600053, 1963363677, 1981416095, 2006316074,
          2028547940, 2093600188},
         TooCostly{}},
        {"ten values within 10^3 of 2 * 10^9 beside 92254258: the table doesn't fit in two bytes either, and the "
         "lattice method answers after it (5.4 * 10^6 steps)",
         {92254258, 2000000064, 2000000120, 2000000261, 2000000460, 2000000507, 2000000582, 2000000779, 2000000782,
          2000000821, 2000000867},
         std::int64_t{1675907940316}},
        {"forty random values from [10^8, 2 * 10^8], beyond the 32-bit table's work bound (7.2 * 10^9 word "
         "operations)",
         {103842925, 104274362, 106587548, 107137206, 107960310, 113095112, 115247640, 117229847, 117431403, 119435616,
          123696470, 127109732, 127693665, 132922287, 133616493, 137194251, 137906595, 142038702, 142381076, 143628482,
          146760011, 154678471, 159158103, 161553150, 161829554, 168860664, 170248087, 170326416, 170799350, 177777516,
          181167485, 183158600, 185509829, 186069276, 189163351, 189195463, 191373820, 194908087, 198869857, 199755740},
         std::int64_t{1322938484}},
        {"forty from 150000001 (1.0 * 10^10 word operations), within the budget of 40 values or more only",
         {150000001, 152981007, 157955886, 161346363, 163672650, 165511044, 166457721, 167742938, 172463171, 174128905,
          182416164, 184074056, 184793180, 190282323, 192697056, 193914806, 212140262, 215587364, 226046888, 226430068,
          230729624, 236424989, 239441087, 239653372, 242367984, 244314015, 247262809, 248977515, 255608191, 260446806,
          267221136, 267381098, 269864559, 270890463, 285180516, 285318892, 289366834, 289715019, 293297812, 295121316},
         std::int64_t{2032233468}},
        {"a hundred random values from [10^8, 2 * 10^8]: the quotients' sets answer within nine quotients, the "
         "byte table would have taken 1.7 * 10^10 word operations",
         {100711837, 101820592, 101865069, 103788428, 103806846, 104737665, 108300476, 108977634, 109159961, 109701736,
          110283936, 110550139, 110681131, 112036089, 112091677, 113182071, 114540232, 115581669, 116241351, 116693864,
          117401555, 117412666, 121006419, 122013519, 123798396, 124035219, 124167886, 124628430, 125696733, 129206257,
          129457980, 130667343, 130848450, 134185988, 134234229, 134651004, 136621819, 136706589, 137135555, 138333851,
          138770220, 140555580, 140663120, 142302692, 143282744, 143652472, 144962700, 145226589, 145310987, 145852755,
          146456191, 146674234, 149883776, 150180036, 151191944, 151529586, 151780955, 153420921, 153520811, 154503790,
          155625609, 156207721, 157081458, 160794179, 160915641, 162284011, 162834133, 163865319, 165890820, 167306043,
          167482781, 167907539, 168047172, 168874694, 170484040, 172200537, 175259118, 176237064, 178554899, 178907823,
          179041108, 179904765, 181824960, 181876504, 182174677, 182378598, 183983158, 184146176, 184315897, 184588265,
          185184986, 185850638, 186890998, 187757863, 187937993, 188613258, 189116463, 192177512, 198525188, 198878680},
         std::int64_t{848370654}},
        {"the eight smallest even: the bound comes from the seven smallest and the first odd value (the lattice "
         "method would need 3 * 10^8 steps)",
         {50483582, 56206926, 56358952, 61167184, 63337512, 67672174, 70989550, 75784590, 80262199, 91454795, 95568571},
         std::int64_t{2060140221}},
        {"the eight smallest even and the odd ones near 2^31, where what the lattice method makes of the eight "
         "lies below the answer",
         {34000000, 65144124, 89677008, 202417828, 301418254, 308282000, 418974576, 533958520, 2140949641, 2143118829,
          2143934837},
         std::int64_t{10845192223}},
        {"the nine smallest share 3: ten values would have spent more than the bound's budget",
         {52953867, 58639353, 60992208, 61418655, 61732143, 63362544, 66975525, 68824311, 73310607, 78281405, 78847363,
          83728458, 84484365, 88588156, 99360856, 99973911},
         std::int64_t{1305972191}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frobeniuszahl(c.values), c.answer) << c.what;
}

} // namespace

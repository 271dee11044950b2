// The quotients' sets against Round Robin on random lists of every shape they
// meet (tiny tables and sets at a word's edge, lists long and short, values
// many times the smallest, sets large enough for threads), their budget and
// how early they give up on it.

#include "calculation/search/level_sets.h"
#include "calculation/search/round_robin.h"
#include "value_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

std::optional<std::int64_t> by_level_sets(const std::vector<std::int32_t>& sorted_values, std::size_t threads = 2,
                                          SweepUnit unit = fastest_sweep_unit())
{
    StepBudget unbounded(std::numeric_limits<std::uint64_t>::max());
    return frobenius_by_level_sets(sorted_values, unbounded, threads, unit);
}

// m and `more` values from [m, times * m], sorted, without repeats.
std::vector<std::int32_t> drawn(std::int32_t m, int more, std::int32_t times, std::mt19937& random)
{
    std::uniform_int_distribution<std::int32_t> value(m, times * m);
    return drawn_beside(m, more, value, random);
}

// Smallest values from [smallest_from, smallest_to], `fewest` to `most` more
// values up to `times` the smallest. Small sets are pushed residue by residue
// throughout; from about 2 * 10^5 on the fresh residues outgrow their lists
// and the sets are shifted word by word, the last ones only in the words
// still open; from 2^21 on they are shared out among threads.
struct Shape {
    const char* what;
    std::int32_t smallest_from, smallest_to;
    int fewest, most;
    std::int32_t times;
    int rounds;
};

void PrintTo(const Shape& shape, std::ostream* os)
{
    *os << shape.what;
}

class LevelSetsAgainstRoundRobin : public testing::TestWithParam<Shape> {};

TEST_P(LevelSetsAgainstRoundRobin, AgreeOnRandomLists)
{
    const Shape shape = GetParam();
    std::mt19937 random(static_cast<unsigned>(shape.smallest_to + shape.most));
    std::uniform_int_distribution<std::int32_t> smallest(shape.smallest_from, shape.smallest_to);
    std::uniform_int_distribution<int> more(shape.fewest, shape.most);
    int compared = 0;
    for (int round = 0; round < shape.rounds; ++round) {
        const std::vector<std::int32_t> values = drawn(smallest(random), more(random), shape.times, random);
        if (!coprime(values))
            continue;
        ++compared;
        const std::int64_t expected = round_robin(values);
        for (const SweepUnit unit : {SweepUnit::baseline, SweepUnit::avx2})
            ASSERT_EQ(by_level_sets(values, 2, unit), expected) << listed(values);
    }
    EXPECT_GT(compared, shape.rounds / 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelSetsAgainstRoundRobin,
                         testing::Values(Shape{"tiny tables, a word or two", 2, 200, 1, 6, 3, 800},
                                         Shape{"values many times the smallest: a long ring of sets", 2, 3000, 2, 8, 40,
                                               300},
                                         Shape{"few values: many quotients", 1000, 60'000, 3, 5, 2, 60},
                                         Shape{"many values: a few quotients", 10'000, 100'000, 20, 100, 2, 40},
                                         Shape{"lists cut off, words shifted", 200'000, 700'000, 10, 40, 2, 12},
                                         Shape{"sets for threads", 2'100'000, 3'000'000, 20, 40, 3, 4}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             std::string name = info.param.what;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

// Sets of m bits end inside a word, at its end, or one bit past it.
TEST(LevelSets, AgreeWithRoundRobinAtTheEdgesOfAWord)
{
    std::mt19937 random(64);
    for (const std::int32_t m : {63, 64, 65, 127, 128, 129, 4095, 4096, 4097}) {
        for (int round = 0; round < 20; ++round) {
            const std::vector<std::int32_t> values = drawn(m, 3 + round % 5, 2 + round % 3, random);
            if (coprime(values)) {
                ASSERT_EQ(by_level_sets(values), round_robin(values)) << listed(values);
            }
        }
    }
}

// What one list costs doesn't depend on the threads: a budget of exactly that
// answers, one step less gives up.
TEST(LevelSets, SpendTheSameOnAnyNumberOfThreadsAndGiveUpPastTheBudget)
{
    std::mt19937 random(7);
    const std::vector<std::vector<std::int32_t>> lists{drawn(2'500'001, 30, 2, random), drawn(300'007, 12, 3, random),
                                                       drawn(1009, 5, 2, random)};
    for (const auto& values : lists) {
        ASSERT_TRUE(coprime(values)) << listed(values);
        const std::int64_t expected = round_robin(values);
        std::uint64_t spent = 0;
        for (const std::size_t threads : {1, 2, 3}) {
            StepBudget budget(std::numeric_limits<std::uint64_t>::max());
            ASSERT_EQ(frobenius_by_level_sets(values, budget, threads), expected) << listed(values);
            const std::uint64_t these = std::numeric_limits<std::uint64_t>::max() - budget.left();
            if (spent != 0) {
                EXPECT_EQ(these, spent) << listed(values) << "on " << threads << " threads";
            }
            spent = these;
        }
        StepBudget exact(spent), short_by_one(spent - 1);
        EXPECT_EQ(frobenius_by_level_sets(values, exact), expected) << listed(values);
        EXPECT_EQ(frobenius_by_level_sets(values, short_by_one), std::nullopt) << listed(values);
    }
}

// Shifts that are all multiples of 1 000 but one of 1 fill the residues a
// class of 1 000 at a time, some 10^3 quotients: the sets' growth shows that
// early, and they give up long before the budget's end; given enough, they
// answer.
TEST(LevelSets, GiveUpEarlyWhereTheirGrowthWontFillThemWithinTheBudget)
{
    const std::int32_t m = 1'000'000;
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int32_t> multiple(1, 999);
    std::vector<std::int32_t> values{m, m + 1};
    for (int i = 0; i < 30; ++i)
        values.push_back(m + 1000 * multiple(random));
    values = sorted_distinct(values);
    StepBudget some(100'000'000);
    EXPECT_EQ(frobenius_by_level_sets(values, some), std::nullopt);
    EXPECT_GT(some.left(), 50'000'000u) << "gave up only after " << 100'000'000 - some.left() << " words";
    EXPECT_EQ(by_level_sets(values), round_robin(values));
}

// Values that share a divisor leave residues unreached for good: the sets
// stop growing, and the method says so instead of running on.
TEST(LevelSets, StopWhereTheValuesShareADivisor)
{
    for (const std::vector<std::int32_t>& values :
         {std::vector<std::int32_t>{6, 9, 15, 21}, {100, 250, 1050, 2350}, {4096, 6144, 10240}})
        EXPECT_EQ(by_level_sets(values), std::nullopt) << listed(values);
}

} // namespace

// The method for values close together against Round Robin, against the
// peer pipeline (4ti2 and Frobby) on large values, and its budget.

#include "calculation/search/close_values.h"
#include "calculation/search/round_robin.h"
#include "value_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace {

std::optional<std::int64_t> by_close_values(const std::vector<std::int32_t>& sorted_values)
{
    StepBudget unbounded(std::numeric_limits<std::uint64_t>::max());
    return frobenius_of_close_values(sorted_values, unbounded);
}

// Where some of the values crowd together. At the top, the spread and the
// spread less one are among the differences from the smallest: the residues
// of the spread then take many steps of the one below it, and the table
// turns periodic only after a hundred spreads or so, while the differences
// from the largest (1 and the spread) turn periodic soon. At the bottom, 1
// and 2 are among the differences: the other way round. At both ends, all
// of them: late from either side.
enum class Crowded { nowhere, at_the_top, at_the_bottom, at_both_ends };

// Lists of a, a + f d2, ..., a + f dk: the differences d up to `spread`, all
// times f (so that they share f where f > 1), a both below and far above
// the spread, so that residues left unpaid by the differences alone need a
// second round of a, and the table's periodic start lies below a or beyond it.
struct CloseLists {
    std::int32_t smallest_up_to;
    std::int32_t spread;
    int most_values;
    Crowded crowded = Crowded::nowhere;
};

std::vector<std::int32_t> crowding_differences(const CloseLists& shape)
{
    const std::int32_t d = shape.spread;
    switch (shape.crowded) {
    case Crowded::at_the_top:
        return {d, d - 1};
    case Crowded::at_the_bottom:
        return {d, 1, 2};
    case Crowded::at_both_ends:
        return {d, d - 1, 1, 2};
    default:
        return {};
    }
}

class CloseValuesAgainstRoundRobin : public testing::TestWithParam<CloseLists> {};

TEST_P(CloseValuesAgainstRoundRobin, AgreeOnRandomLists)
{
    const CloseLists shape = GetParam();
    std::mt19937 random(static_cast<unsigned>(shape.smallest_up_to + shape.spread));
    std::uniform_int_distribution<std::int32_t> smallest(2, shape.smallest_up_to), difference(1, shape.spread),
        factor(1, 5);
    std::uniform_int_distribution<int> count(2, shape.most_values);
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        const std::int32_t a = smallest(random), f = factor(random);
        std::vector<std::int32_t> values{a};
        for (const std::int32_t d : crowding_differences(shape))
            values.push_back(a + f * d);
        for (int i = count(random); i > 1; --i)
            values.push_back(a + f * difference(random));
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        if (values.size() < 2 || !coprime(values))
            continue;
        ++compared;
        ASSERT_EQ(by_close_values(values), round_robin(values, 1)) << listed(values);
    }
    EXPECT_GT(compared, 200);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CloseValuesAgainstRoundRobin,
                         testing::Values(CloseLists{30, 12, 6},       // a below the spread, second rounds
                                         CloseLists{3000, 60, 10},    // a far above the spread
                                         CloseLists{2000, 3000, 8},   // a below a wide spread
                                         CloseLists{300000, 400, 40}, // many values
                                         CloseLists{200000, 1500, 4}, // few values, long periodic start
                                         CloseLists{1000000, 1000, 12, Crowded::at_the_top}, // a beyond a late start
                                         CloseLists{200000, 1000, 12, Crowded::at_the_top},  // and near it
                                         CloseLists{200000, 1000, 12, Crowded::at_the_bottom},
                                         CloseLists{20000, 300, 12, Crowded::at_both_ends}));

// The first e from which h(e + D) = h(e) + 1 holds, h the fewest of the
// differences that sum to e and D the largest, by the plain table up to `limit`.
std::int64_t periodic_start(const std::vector<std::int32_t>& differences, std::int64_t limit)
{
    constexpr std::int64_t none = std::numeric_limits<std::int64_t>::max() / 2;
    std::vector<std::int64_t> fewest(static_cast<std::size_t>(limit), none);
    fewest[0] = 0;
    for (std::int64_t e = 1; e < limit; ++e)
        for (const std::int32_t d : differences)
            if (d <= e)
                fewest[e] = std::min(fewest[e], fewest[e - d] + 1);
    const std::int64_t largest = differences.back();
    std::int64_t start = 0;
    for (std::int64_t e = 0; e + largest < limit; ++e)
        if (fewest[e + largest] != fewest[e] + 1)
            start = e + 1;
    return start;
}

TEST(CloseValues, AgreeWithRoundRobinAroundThePeriodicStart)
{
    // Where a lies just above the table's periodic start, a residue below it
    // can still hold the largest cheapest amount: a from two spreads below
    // the start to two above, for differences whose table turns periodic late
    // (7 to 28 spreads: the spread and the one below it among them), alone
    // and times 2 and 3 (where the residues just below the start, and within
    // a spread below a, hold it).
    const std::vector<std::int32_t> late_starts[] = {
        {9, 17, 39, 40}, {13, 29, 47, 60, 61}, {3, 59, 60, 61}, {1, 4, 7, 8, 16, 17}, {1, 15, 43, 47, 48}};
    for (const std::vector<std::int32_t>& differences : late_starts) {
        const std::int64_t spread = differences.back();
        const std::int64_t start = periodic_start(differences, 100 * spread);
        ASSERT_GT(start, 6 * spread) << listed(differences);
        for (const std::int32_t f : {1, 2, 3}) {
            for (std::int64_t x = start - 2 * spread; x <= start + 2 * spread; ++x) {
                const auto a = static_cast<std::int32_t>(f * x + 1);
                std::vector<std::int32_t> values{a};
                for (const std::int32_t d : differences)
                    values.push_back(a + f * d);
                if (coprime(values)) {
                    ASSERT_EQ(by_close_values(values), round_robin(values, 1)) << listed(values);
                }
            }
        }
    }
}

TEST(CloseValues, CountDownFromTheLargestWhereTheTableFromTheSmallestOutgrowsItsMemory)
{
    // Crowded at the top: the differences from the smallest turn periodic
    // only from 9.4 * 10^8 on, beyond the table's memory and far beyond a;
    // those from the largest from 3.5 * 10^6 on.
    const std::vector<std::int32_t> values{20000001, 20023456, 20045678, 20067890,
                                           20081234, 20099998, 20099999, 20100000};
    ASSERT_EQ(by_close_values(values), round_robin(values, 1));
}

class CloseValuesAgainstThePeer : public testing::TestWithParam<KnownAnswer> {};

TEST_P(CloseValuesAgainstThePeer, AgreeOnLargeValues)
{
    EXPECT_EQ(by_close_values(GetParam().values), GetParam().answer);
}

// Answers from 4ti2 and Frobby; the arithmetic sequence's from Roberts'
// formula.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CloseValuesAgainstThePeer,
    testing::Values(KnownAnswer{{1000000001, 1000000002, 1000000004, 1000000006}, 200000001199999999},
                    KnownAnswer{{2000000000, 2000000001, 2000000003, 2000000005, 2000000007, 2000000009, 2000000011,
                                 2000000013, 2000000017, 2000000019, 2000000021, 2000000023, 2000000027, 2000000029,
                                 2000000031, 2000000033, 2000000037},
                                108108111999999996},
                    KnownAnswer{{2147483547, 2147483552, 2147483557, 2147483562, 2147483567},
                                (std::int64_t{2147483547 - 2} / 4 + 1) * 2147483547 + 4 * std::int64_t{2147483547 - 1} -
                                    1}));

TEST(CloseValues, GiveUpWhenTheBudgetOrTheTableRunsOut)
{
    // A thousand steps don't fill the table of a spread of 10^4; a spread of
    // 10^9 is beyond the table's memory from the start, and spends nothing.
    const std::vector<std::int32_t> close{1000000000, 1000003001, 1000007919, 1000010000};
    StepBudget small(1000);
    EXPECT_EQ(frobenius_of_close_values(close, small), std::nullopt);
    EXPECT_EQ(small.left(), 0u);

    const std::vector<std::int32_t> spread{1000000000, 1500000001, 2000000001, 2100000000};
    StepBudget ample(std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(frobenius_of_close_values(spread, ample), std::nullopt);
    EXPECT_EQ(ample.left(), std::numeric_limits<std::uint64_t>::max());
}

} // namespace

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

// Lists of a, a + f d2, ..., a + f dk: the differences d up to `spread`, all
// times f (so that they share f where f > 1), a both below and far above
// the spread, so that residues left unpaid by the differences alone need a
// second round of a, and the table's periodic start lies below a or beyond it.
struct CloseLists {
    std::int32_t smallest_up_to;
    std::int32_t spread;
    int most_values;
};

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
                         testing::Values(CloseLists{30, 12, 6},         // a below the spread, second rounds
                                         CloseLists{3000, 60, 10},      // a far above the spread
                                         CloseLists{2000, 3000, 8},     // a below a wide spread
                                         CloseLists{300000, 400, 40},   // many values
                                         CloseLists{200000, 1500, 4})); // few values, long periodic start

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

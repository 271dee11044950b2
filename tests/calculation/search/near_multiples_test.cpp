// The method for near multiples against Round Robin, against the peer
// pipeline (4ti2 and Frobby) on large values, and its limits.

#include "calculation/search/near_multiples.h"
#include "calculation/search/round_robin.h"
#include "value_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace {

std::optional<std::int64_t> by_near_multiples(const std::vector<std::int32_t>& sorted_values)
{
    StepBudget unbounded(std::numeric_limits<std::uint64_t>::max());
    return frobenius_of_near_multiples(sorted_values, unbounded);
}

// Lists of a and m a + f e: multiples m up to `most_multiple`, offsets e from
// `lowest` to `highest`, all times f (so that they share f where f > 1).
// Offsets of both signs meet in the middle of the classes of a; of one sign,
// the classes paid last lie at an end; a below the offsets needs more than
// one round of a.
struct NearLists {
    std::int32_t smallest_up_to;
    std::int32_t most_multiple;
    std::int32_t lowest, highest;
    std::int32_t most_factor;
};

class NearMultiplesAgainstRoundRobin : public testing::TestWithParam<NearLists> {};

TEST_P(NearMultiplesAgainstRoundRobin, AgreeOnRandomLists)
{
    const NearLists shape = GetParam();
    std::mt19937 random(static_cast<unsigned>(shape.smallest_up_to + shape.most_multiple + shape.highest));
    std::uniform_int_distribution<std::int32_t> smallest(2, shape.smallest_up_to), multiple(1, shape.most_multiple),
        offset(shape.lowest, shape.highest), factor(1, shape.most_factor);
    std::uniform_int_distribution<int> count(2, 8);
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        const std::int32_t a = smallest(random), f = factor(random);
        std::vector<std::int32_t> values{a};
        for (int i = count(random); i > 1; --i) {
            const std::int32_t v = multiple(random) * a + f * offset(random);
            if (v > a)
                values.push_back(v);
        }
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        if (values.size() < 2 || !coprime(values))
            continue;
        ++compared;
        ASSERT_EQ(by_near_multiples(values), round_robin(values, 1)) << listed(values);
    }
    EXPECT_GT(compared, 200);
}

INSTANTIATE_TEST_SUITE_P(Shapes, NearMultiplesAgainstRoundRobin,
                         testing::Values(NearLists{20000, 8, -40, 40, 1},  // both signs
                                         NearLists{20000, 8, 1, 40, 1},    // above multiples only
                                         NearLists{20000, 8, -40, -1, 1},  // below multiples only
                                         NearLists{20000, 8, -30, 30, 4},  // offsets sharing a factor
                                         NearLists{30, 4, -12, 12, 1},     // a below the offsets
                                         NearLists{5000, 300, -20, 20, 1}, // far multiples
                                         NearLists{20000, 1, 1, 300, 3})); // values close together

class NearMultiplesAgainstThePeer : public testing::TestWithParam<KnownAnswer> {};

TEST_P(NearMultiplesAgainstThePeer, AgreeOnLargeValues)
{
    EXPECT_EQ(by_near_multiples(GetParam().values), GetParam().answer);
}

// Answers from 4ti2 and Frobby (which took 5, 45 and 73 s on the first three):
// offsets of both signs, six values, offsets up to 1 000, values close
// together.
INSTANTIATE_TEST_SUITE_P(
    Shapes, NearMultiplesAgainstThePeer,
    testing::Values(KnownAnswer{{100000007, 200000015, 300000021, 399999990}, 1000007275000548},
                    KnownAnswer{{341844076, 683688160, 1025532245, 1367376296}, 15242274497792499},
                    KnownAnswer{{269288976, 538577958, 807866918, 1077155902, 1346444870, 1615733861},
                                11449985078441191},
                    KnownAnswer{{192706787, 385414196, 578121026, 770826539}, 80192553609435},
                    KnownAnswer{{1000000001, 1000000002, 1000000004, 1000000006}, 200000001199999999}));

TEST(NearMultiples, FollowWaysThatLeaveTheRangeOfTheOffsetsOnTheirWay)
{
    // Lists whose cheapest ways to some offsets pass beyond the offsets
    // that the sides leave to the middle table, below and above: 1 in
    // about 4 500 of the small near multiples drawn to find them.
    const std::vector<std::int32_t> lists[] = {
        {57, 216, 282, 299}, {60, 96, 135, 302}, {34, 77, 155, 168}, {58, 75, 147, 288}, {41, 55, 65, 82, 207},
    };
    for (const std::vector<std::int32_t>& values : lists)
        EXPECT_EQ(by_near_multiples(values), round_robin(values, 1)) << listed(values);
}

TEST(NearMultiples, GiveUpWhenTheBudgetOrTheTableRunsOut)
{
    // A thousand steps don't reach the end for offsets up to 2000; offsets
    // of 10^8 are beyond the table's memory from the start.
    const std::vector<std::int32_t> near{128265885, 256532271, 384796073, 513063099, 641329498, 769594432};
    StepBudget small(1000);
    EXPECT_EQ(frobenius_of_near_multiples(near, small), std::nullopt);
    EXPECT_EQ(small.left(), 0u);

    const std::vector<std::int32_t> spread{1000000000, 1500000001, 2000000001, 2100000000};
    EXPECT_EQ(by_near_multiples(spread), std::nullopt);
}

} // namespace

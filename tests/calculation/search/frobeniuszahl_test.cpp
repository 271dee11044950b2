#include "calculation/search/frobeniuszahl.h"

#include "plain_recursion.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

namespace {

struct Search {
    std::vector<std::int32_t> values;
    FrobeniusAnswer answer;
};

void PrintTo(const Search& s, std::ostream* os)
{
    for (auto v : s.values)
        *os << v << ' ';
}

class KnownSearches : public testing::TestWithParam<Search> {};

TEST_P(KnownSearches, FindTheLargestUnpayableAmount)
{
    EXPECT_EQ(Frobeniuszahl(GetParam().values), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, KnownSearches,
    testing::Values(Search{{1, 5, 10, 25, 50}, std::int64_t{0}}, Search{{3, 5}, std::int64_t{7}},
                    Search{{6, 9, 20}, std::int64_t{43}}, Search{{20, 6, 9}, std::int64_t{43}},
                    Search{{2, 3}, std::int64_t{1}}, Search{{5, 1}, std::int64_t{0}}, Search{{1}, std::int64_t{0}},
                    Search{{6, 10, 15}, std::int64_t{29}}, Search{{9, 9, 6, 20, 20}, std::int64_t{43}},
                    Search{{65536, 65537}, std::int64_t{4294901759}},
                    Search{{2147483647, 2147483646}, std::int64_t{4611686007689969669}},             // Sylvester
                    Search{{2147483647, 2147483646, 2147483645}, std::int64_t{2305843001697501189}}, // Roberts
                    Search{{2147483647, 1, 2147483646}, std::int64_t{0}}));

// One value standing apart from a divisor of all the others, divided out:
// twice in a row (9 from 2, then 22 / 2 = 11 from 3), down to a list that
// pays everything (F' = -1), and beside a 1.
INSTANTIATE_TEST_SUITE_P(LoneValues, KnownSearches,
                         testing::Values(Search{{30, 42, 22, 9}, std::int64_t{77}},
                                         Search{{2, 4, 5, 6}, std::int64_t{3}},
                                         Search{{1, 6, 10, 15}, std::int64_t{0}}));

INSTANTIATE_TEST_SUITE_P(CommonDivisors, KnownSearches,
                         testing::Values(Search{{4}, CommonDivisor{4}}, Search{{4, 6}, CommonDivisor{2}},
                                         Search{{12, 18, 30}, CommonDivisor{6}},
                                         Search{{2147483647}, CommonDivisor{2147483647}}));

// Four values above 2 * 10^9 (the answer from 4ti2 and Frobby); seventeen
// values spread far above the table's bound, more than the lattice method
// takes.
INSTANTIATE_TEST_SUITE_P(LargeValues, KnownSearches,
                         testing::Values(Search{{2000000000, 2000000001, 2000000003, 2000000005},
                                                std::int64_t{800000001999999999}}));

// Values close together (answers from 4ti2 and Frobby): all but the smallest
// sharing a divisor, where dividing out the smallest would spread the others
// far apart, and values just below 2^31.
INSTANTIATE_TEST_SUITE_P(
    CloseValues, KnownSearches,
    testing::Values(
        Search{{1000000001, 1000000002, 1000000004, 1000000006}, std::int64_t{200000001199999999}},
        Search{{2054814967, 2054814978, 2054814984, 2054814987}, std::int64_t{211113236985250220}},
        Search{{1447568431, 1447568440, 1447568444, 1447568452}, std::int64_t{99783549684469353}},
        Search{{2096341579, 2096341584, 2096341632, 2096341650}, std::int64_t{61896468259108871}},
        Search{{1212125573, 1212125576, 1212125588, 1212125594, 1212125596}, std::int64_t{63880369217113935}},
        Search{{1232239581, 1232239600, 1232239604, 1232239616, 1232239620}, std::int64_t{38933709951640943}},
        Search{{141191925, 141191930, 141191940, 141191942, 141191948}, std::int64_t{866746588927311}},
        Search{{1656952453, 1656952468, 1656952472, 1656952480, 1656952484, 1656952496},
               std::int64_t{63848647922172219}},
        Search{{2147483608, 2147483621, 2147483628, 2147483639}, std::int64_t{148764072938485062}},
        Search{{2147483614, 2147483620, 2147483630, 2147483643}, std::int64_t{159023665582593973}},
        Search{{2147483607, 2147483614, 2147483618, 2147483638, 2147483644}, std::int64_t{124640165446124341}}));

// Values crowded at the top, whose differences from the smallest turn
// periodic only beyond the smallest value and the table's memory (answers
// from the lattice method without a budget, and from Round Robin's table of
// 1.4 and 5.5 GB).
INSTANTIATE_TEST_SUITE_P(CrowdedAtTheTop, KnownSearches,
                         testing::Values(Search{{1373565912, 1373569859, 1373573397, 1373580611, 1373589843, 1373634808,
                                                 1373634809, 1373634810},
                                                std::int64_t{27393025341098}},
                                         Search{{362738351, 362742318, 362745891, 362756368, 362788503, 362791486,
                                                 362793042, 362815816, 362816589, 362827797, 362835812, 362835813,
                                                 362835814},
                                                std::int64_t{1351563422992}},
                                         Search{{1372228345, 1372228874, 1372239229, 1372260455, 1372261556, 1372275327,
                                                 1372282098, 1372321276, 1372321277, 1372321278},
                                                std::int64_t{20267812924941}}));

// Near multiples of the smallest value, too large for Round Robin's table
// (answers from 4ti2 and Frobby, which took 0.1 to 163 s).
INSTANTIATE_TEST_SUITE_P(
    NearMultiples, KnownSearches,
    testing::Values(Search{{341844076, 683688160, 1025532245, 1367376296}, std::int64_t{15242274497792499}},
                    Search{{529021799, 1058043584, 1587065387, 2116087178}, std::int64_t{79961162979991095}},
                    Search{{229113973, 458227938, 687341906, 916455890, 1145569875}, std::int64_t{8288403331746559}},
                    Search{{399517451, 799035015, 1198552274, 1598069678, 1997587339},
                           std::int64_t{1813813878739460}}));

INSTANTIATE_TEST_SUITE_P(OutOfReach, KnownSearches,
                         testing::Values(Search{{1057846291, 1236571186, 1295367921, 1375140255, 1534515347, 1541990009,
                                                 1597594261, 1621965773, 1651596995, 1681686671, 1785170443, 1825001161,
                                                 1862409981, 1889418965, 1901012039, 2077183523, 2120951904},
                                                TooCostly{}}));

TEST(Frobeniuszahl, AgreesWithThePlainSearchOnRandomSmallSets)
{
    std::mt19937 random(1512);
    std::uniform_int_distribution<int> value_count(1, 6), value(1, 30);
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::int32_t> values(value_count(random));
        for (auto& v : values)
            v = value(random);
        const int divisor = std::accumulate(values.begin(), values.end(), 0, std::gcd<int, int>);
        if (divisor > 1) {
            EXPECT_EQ(Frobeniuszahl(values), FrobeniusAnswer(CommonDivisor{divisor}));
            continue;
        }
        const auto expected = PlainRecursion(values, 20'000'000).largest_unpayable();
        ASSERT_TRUE(expected.has_value());
        ++compared;
        ASSERT_EQ(Frobeniuszahl(values), FrobeniusAnswer(*expected)) << testing::PrintToString(Search{values, {}});
    }
    EXPECT_GT(compared, 2000);
}

// Closed forms: Sylvester's a*b - a - b for two coprime values, and Roberts'
// for arithmetic sequences a, a+d, ..., a+s*d with gcd(a, d) = 1:
// (floor((a - 2) / s) + 1) * a + (d - 1) * (a - 1) - 1.
TEST(Frobeniuszahl, MatchesClosedFormsOnLargerSets)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(2, 5000);
    for (int round = 0; round < 200; ++round) {
        const std::int64_t a = value(random), b = value(random);
        if (std::gcd(a, b) != 1)
            continue;
        const std::vector<std::int32_t> pair{static_cast<std::int32_t>(a), static_cast<std::int32_t>(b)};
        EXPECT_EQ(Frobeniuszahl(pair), FrobeniusAnswer(a * b - a - b)) << a << ' ' << b;
    }
    for (std::int64_t a : {1000, 4999, 99991})
        for (std::int64_t d : {1, 3, 7})
            for (std::int64_t s : {2, 10, 99}) {
                std::vector<std::int32_t> sequence;
                for (std::int64_t i = 0; i <= s; ++i)
                    sequence.push_back(static_cast<std::int32_t>(a + i * d));
                const std::int64_t expected = ((a - 2) / s + 1) * a + (d - 1) * (a - 1) - 1;
                EXPECT_EQ(Frobeniuszahl(sequence), FrobeniusAnswer(expected)) << a << ' ' << d << ' ' << s;
            }
}

TEST(Frobeniuszahl, AnswersAHundredValuesWhoseSmallestIsTenMillion)
{
    // Roberts' formula for a, a + 7, ..., a + 99 * 7.
    const std::int64_t a = 10'000'000;
    std::vector<std::int32_t> values;
    values.reserve(100);
    for (std::int64_t i = 0; i < 100; ++i)
        values.push_back(static_cast<std::int32_t>(a + 7 * i));
    EXPECT_EQ(Frobeniuszahl(values), FrobeniusAnswer(((a - 2) / 99 + 1) * a + 6 * (a - 1) - 1));
}

} // namespace

#include "calculation/count/moeglichkeiten.h"

#include "calculation/count/count_by_closed_form.h"
#include "calculation/count/count_by_halving.h"
#include "calculation/count/count_by_residues.h"

#include "count_modulo_prime.h"
#include "plain_recursion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

struct Count {
    std::vector<std::int32_t> kinds;
    std::int32_t amount;
    std::string ways;
};

void PrintTo(const Count& c, std::ostream* os)
{
    for (auto v : c.kinds)
        *os << v << ' ';
    *os << "amount " << c.amount;
}

class KnownCounts : public testing::TestWithParam<Count> {};

TEST_P(KnownCounts, AreExact)
{
    const auto& [kinds, amount, ways] = GetParam();
    const auto count = Moeglichkeiten(kinds, amount);
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(count->to_decimal(), ways);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, KnownCounts,
    testing::Values(Count{{1, 5, 10, 25, 50}, 100, "292"}, Count{{3, 5}, 7, "0"}, Count{{3, 5}, 8, "1"},
                    Count{{6, 9, 20}, 44, "2"}, Count{{1, 1}, 2, "3"},         // equal values are two kinds
                    Count{{50, 25, 10, 5, 1}, 100, "292"}, Count{{7}, 0, "1"}, // paying nothing is one way
                    Count{{}, 0, "0"}, // without kinds there is no way, not even for 0
                    Count{{1, 2}, -5, "0"}, Count{{200, 300}, 100, "0"}, // every value above the amount
                    Count{{2147483647}, 2147483647, "1"},
                    // huge values of which only a few coins fit into the amount
                    Count{{2147483647, 2147483646}, 2147483647, "1"}, Count{{1000000000, 1000000001}, 2000000001, "1"},
                    Count{{1000000000, 1000000001, 999999999}, 2000000000, "2"},
                    Count{{2147483647, 2147483646, 1}, 2147483647, "3"},
                    // a lone kind near 2^31 beside kinds sharing 500000000
                    Count{{1000000000, 1500000000, 2000000000, 2147483647}, 2147483647, "1"},
                    Count{{1000000000, 1500000000, 2000000000, 2147483647}, 2000000000, "2"},
                    // no number of coins between amount / largest and amount / smallest
                    Count{{3000000, 3000001, 3000002, 3000003, 3000004, 3000005, 3000006}, 2147483647, "0"},
                    // 10 coins pay up to 10010, 11 from 11000 on
                    Count{{1000, 1001}, 10500, "0"}, Count{{1000, 1001}, 10010, "1"}));

INSTANTIATE_TEST_SUITE_P(
    BeyondThirtyTwoBits, KnownCounts,
    testing::Values(
        Count{{1, 5, 10, 25, 50}, 10000, "6794128501"},
        // 100 kinds of value 1: C(100099, 99)
        Count{std::vector<std::int32_t>(100, 1), 100000,
              "1125866237390165259609119243631511347586485388535774951948180532275081587802996179615847433018898877"
              "0474120659973297147185788872699193550613288888416354003129607222296446705662991210174181257122784640"
              "9410932159388715055219930432955247361795001892407712273294744696424617706430161596487491943253513716"
              "1888006808997472245105210740231094408376"}));

// Checks the count against the plain recursion where that finishes in time;
// tells whether it did.
bool checked_against_plain_recursion(const std::vector<std::int32_t>& kinds, std::int32_t amount)
{
    const auto expected = PlainRecursion(kinds, 2'000'000).ways(amount);
    if (!expected)
        return false;
    const auto count = Moeglichkeiten(kinds, amount);
    if (!count)
        ADD_FAILURE() << "refused: " << testing::PrintToString(Count{kinds, amount, ""});
    else
        EXPECT_EQ(*count, Natural(*expected)) << testing::PrintToString(Count{kinds, amount, ""});
    return true;
}

TEST(Moeglichkeiten, AgreesWithThePlainRecursionOnRandomSmallInputs)
{
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> kind_count(1, 6), value(1, 30), amount(-3, 200);
    int compared = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::int32_t> kinds(kind_count(random));
        for (auto& v : kinds)
            v = value(random);
        compared += checked_against_plain_recursion(kinds, amount(random));
    }
    EXPECT_GT(compared, 2000);
}

TEST(Moeglichkeiten, DividesOutALoneKindExactly)
{
    // One kind t beside kinds that share a divisor g > 1 (with t coprime to
    // g), repeated rounds of it when the divided kinds leave another such
    // kind, and amounts that no use of t brings to a multiple of g.
    std::mt19937 random(1512);
    std::uniform_int_distribution<int> lone(1, 40), divisor(2, 9), multiple(1, 12), others(1, 5), amount(0, 300);
    int compared = 0;
    for (int round = 0; round < 2000; ++round) {
        const std::int32_t g = divisor(random);
        std::int32_t t = lone(random);
        if (std::gcd(t, g) != 1)
            continue;
        std::vector<std::int32_t> kinds{t};
        for (int i = others(random); i > 0; --i)
            kinds.push_back(g * multiple(random));
        std::shuffle(kinds.begin(), kinds.end(), random);
        compared += checked_against_plain_recursion(kinds, amount(random));
    }
    EXPECT_GT(compared, 1000);
}

TEST(Moeglichkeiten, AnswersALoneCoinBesideManyEqualOnes)
{
    // A 1 with 99 kinds of 9999: the 1 pays what the others leave, so the
    // ways are those of 100 kinds of 1 paying floor(a / 9999), C(a' + 99, 99).
    std::vector<std::int32_t> kinds(99, 9999);
    kinds.push_back(1);
    const std::int32_t a = 2147483647;
    const auto count = Moeglichkeiten(kinds, a);
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(modulo_prime::residue(count->to_decimal()),
              modulo_prime::count(std::vector<std::int32_t>(100, 1), a / 9999, 0));
}

TEST(Moeglichkeiten, AnswersTheWholeEnvelope)
{
    // Any amount up to 2^31 - 1 when the values, repeats included, add up to at
    // most 10 000, and any amount up to 1 000 000 for any 100 values: the
    // costliest lists found for each, many kinds of large values or of small ones.
    std::vector<std::int32_t> one_to_hundred, from_fifty, from_10333, spread_out, repeated(98, 4823);
    std::vector<std::int32_t> one_two_and_101s(98, 101), twice_50_kinds(50, 99);
    one_two_and_101s.insert(one_two_and_101s.end(), {1, 2});
    twice_50_kinds.insert(twice_50_kinds.end(), 50, 101);
    for (int i = 0; i < 100; ++i) {
        one_to_hundred.push_back(i + 1);
        from_fifty.push_back(50 + i); // 9950 in all
        from_10333.push_back(10333 + i);
        spread_out.push_back(1484 + 176 * i);
    }
    repeated.insert(repeated.end(), {4824, 4825});
    const std::vector<Count> envelope{
        {one_to_hundred, 2147483647, ""},
        {from_fifty, 2147483647, ""},
        {{1, 2, 5, 10, 20, 50, 100, 200}, 2147483647, ""},
        {{6, 9, 20}, 2147483647, ""},
        {one_two_and_101s, 2147483647, ""},
        {twice_50_kinds, 2147483647, ""},
        {one_to_hundred, 1000000, ""},
        {from_10333, 1000000, ""},
        {spread_out, 1000000, ""},
        {repeated, 1000000, ""},
        {std::vector<std::int32_t>(100, 1), 1000000, ""},
    };
    for (const auto& c : envelope)
        EXPECT_TRUE(Moeglichkeiten(c.kinds, c.amount).has_value()) << testing::PrintToString(c);
}

TEST(Moeglichkeiten, CountsHugeNumbersOfWaysOfManyMediumKinds)
{
    // Beyond the halving's bound, within the partial fractions': seeded lists
    // of the count map (scripts/bench-count-map.sh), 10 values of 10^5 to 10^7
    // and 40 of 10^3 to 10^5 at 2^31 - 1, against the halving modulo primes.
    const std::int32_t amount = 2147483647;
    for (std::vector<std::int32_t> kinds : {
             std::vector<std::int32_t>{283949, 130272, 2259148, 447309, 176009, 161321, 149892, 1906863, 460631,
                                       3436373},
             std::vector<std::int32_t>{26298, 63940, 50492, 15901, 1070,  12485, 11650, 1246,  22215, 28464,
                                       5761,  2468,  2015,  2890,  1012,  61994, 46959, 19365, 2021,  77906,
                                       36197, 22951, 57754, 16280, 1650,  71420, 7074,  7932,  30107, 1550,
                                       1101,  14495, 23232, 11076, 28778, 20604, 1513,  22872, 7370,  39021},
         }) {
        const auto count = Moeglichkeiten(kinds, amount);
        ASSERT_TRUE(count.has_value()) << testing::PrintToString(kinds);
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(*count, count_by_halving_modulo_primes(kinds, amount, 2)) << testing::PrintToString(kinds);
    }
}

// A kind that fits into the amount only a few times, beside kinds that make
// the other methods long: each of its uses leaves a cheap count of the others.
INSTANTIATE_TEST_SUITE_P(FewUsesOfTheLargest, KnownCounts,
                         testing::Values(
                             // 1 1 pays n in n + 1 ways; once more with the large coin alone
                             Count{{1, 1, 100000000}, 100000000, "100000002"},
                             Count{{1, 1, 2147483647}, 2147483647, "2147483649"},
                             // 2 3 pays an even n in n / 6 + 1 ways (uses of 3 even, up to n / 3)
                             Count{{2, 3, 2000000000}, 2000000000, "333333335"},
                             // 1 1 paying 2147483647 - u * 100000001 for u = 0 ... 21
                             Count{{1, 1, 100000001}, 2147483647, "24144640025"},
                             Count{[] {
                                       std::vector<std::int32_t> near_the_top; // std::iota would step past 2^31 - 1
                                       near_the_top.reserve(27);
                                       for (std::int32_t i = 0; i < 27; ++i)
                                           near_the_top.push_back(2147483621 + i);
                                       return near_the_top;
                                   }(),
                                   2147483647, "1"}));

TEST(Moeglichkeiten, TakesOutALargeCoinThatFitsAFewHundredTimes)
{
    // 1 5 10 25 50 100 has a quasi-polynomial of period 100; the large coin
    // fits 195 times into the amount.
    const std::vector<std::int32_t> small{1, 5, 10, 25, 50, 100};
    const std::int32_t large = 11000001, amount = 2147483647;
    std::uint64_t expected = 0;
    for (std::int64_t rest = amount; rest >= 0; rest -= large)
        expected = (expected + modulo_prime::count_by_quasi_polynomial(small, 100, rest)) % modulo_prime::prime;
    std::vector<std::int32_t> kinds = small;
    kinds.push_back(large);
    const auto count = Moeglichkeiten(kinds, amount);
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(modulo_prime::residue(count->to_decimal()), expected);
}

TEST(Moeglichkeiten, CountsThreeKindsAndEachUseOfAFourthAtAnyAmount)
{
    // Three kinds at 2^31 - 1 by themselves, and four whose largest fits a
    // few hundred times, each use leaving three: against the halving, for the
    // four kinds on each of those uses.
    const std::int32_t top = 2147483647;
    const std::vector<std::vector<std::int32_t>> three{{99991, 100003, 100019}, {1, 3, 100000}, {6, 9, 20}};
    for (const auto& kinds : three) {
        const auto count = Moeglichkeiten(kinds, top);
        ASSERT_TRUE(count.has_value()) << testing::PrintToString(Count{kinds, top, ""});
        EXPECT_EQ(*count, count_by_halving(kinds, top)) << testing::PrintToString(Count{kinds, top, ""});
    }
    const std::vector<std::int32_t> small{1000, 1001, 1002};
    const std::int32_t large = 10000019;
    Natural expected;
    for (std::int32_t rest = top; rest >= 0; rest -= large)
        expected += count_by_halving(small, rest);
    std::vector<std::int32_t> kinds = small;
    kinds.push_back(large);
    EXPECT_EQ(Moeglichkeiten(kinds, top), expected);
}

TEST(Moeglichkeiten, WalksManyLargeKindsThatFitTogetherOnlyAFewTimes)
{
    // Ten kinds beyond the three smallest, each fitting 2 to 84 times into the
    // amount on its own, about 3 * 10^9 choices; together they leave about
    // 1.3 * 10^5 branches for the closed form.
    const std::vector<std::int32_t> kinds{1179164, 1208744,  1281660,  2570941,  3511805,  5109403, 9023923,
                                          9449934, 13805265, 24813132, 33936850, 37779682, 48032045};
    const std::int32_t amount = 100000000;
    const auto count = Moeglichkeiten(kinds, amount);
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(*count, count_by_closed_form(kinds, amount));
}

TEST(Moeglichkeiten, ClosesTheBranchesOfFewLargeKindsWithTheDenumerantOfMediumOnes)
{
    // Seeded lists of the count map (scripts/bench-count-map.sh), 8 values of
    // 10^6 to 10^9 at 2^31 - 1 that were refused before: the closed form
    // leaves 3 * 10^6 to 1.3 * 10^7 branches, the four smallest kinds' denumerant
    // 3 * 10^4 to 1.9 * 10^5; against the closed form run directly.
    const std::int32_t amount = 2147483647;
    for (const auto& kinds : {
             std::vector<std::int32_t>{1946467, 2785512, 3047324, 5314076, 13967899, 23985217, 400412782, 428242660},
             std::vector<std::int32_t>{1371925, 2758119, 5296312, 6840921, 8060674, 15541227, 204933399, 280937802},
         }) {
        const auto count = Moeglichkeiten(kinds, amount);
        ASSERT_TRUE(count.has_value()) << testing::PrintToString(kinds);
        EXPECT_EQ(*count, count_by_closed_form(kinds, amount)) << testing::PrintToString(kinds);
    }
}

TEST(Moeglichkeiten, GivesTheSameCountAtAnyNumberOfThreads)
{
    // Counts of one prime and of dozens, by the halving, the table and by
    // taking out a large coin.
    std::vector<std::int32_t> one_to_forty(40);
    std::iota(one_to_forty.begin(), one_to_forty.end(), 1);
    const std::vector<Count> counts{
        {{1234, 5678, 23456, 98765, 40037, 49999}, 2147483647, ""},
        {one_to_forty, 10000000, ""},
        {one_to_forty, 30000, ""},
        {{1, 5, 10, 25, 50, 100, 11000001}, 2147483647, ""},
    };
    for (const Count& c : counts) {
        const auto alone = Moeglichkeiten(c.kinds, c.amount, 1);
        ASSERT_TRUE(alone.has_value()) << testing::PrintToString(c);
        for (unsigned threads : {2u, 5u})
            EXPECT_EQ(Moeglichkeiten(c.kinds, c.amount, threads), alone) << testing::PrintToString(c);
    }
}

TEST(Moeglichkeiten, RefusesWorkBeyondTheBoundInsteadOfHanging)
{
    std::vector<std::int32_t> kinds;
    for (int v = 10000; v < 10100; ++v)
        kinds.push_back(v);
    EXPECT_FALSE(Moeglichkeiten(kinds, 2147483647).has_value());
}

} // namespace

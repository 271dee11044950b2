// The closed-form count against the other exact methods, for two and three
// kinds and for more, whose uses it walks down to the three smallest; and at
// amounts near 2^31 against counts found without its formula:
// each use of the largest kind, then the uses of the middle one that leave a
// multiple of the smallest, which form one residue class.

#include "calculation/count/count_by_closed_form.h"

#include "calculation/common/wide_integer.h"
#include "calculation/count/count_by_enumeration.h"
#include "calculation/count/count_by_halving.h"
#include "calculation/count/count_by_table.h"

#include "count_by_pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

struct Request {
    std::vector<std::int32_t> kinds;
    std::int32_t amount;
};

void PrintTo(const Request& r, std::ostream* os)
{
    for (auto v : r.kinds)
        *os << v << ' ';
    *os << "amount " << r.amount;
}

// The cheapest of the enumeration, the halving and the table.
Natural by_another_method(const Request& r)
{
    const std::uint64_t enumeration = count_by_enumeration_cost(r.kinds, r.amount).word_operations;
    const std::uint64_t halving = count_by_halving_cost(r.kinds, r.amount).word_operations;
    const std::uint64_t table = count_by_table_cost(r.kinds, r.amount).word_operations;
    if (enumeration <= std::min(halving, table))
        return count_by_enumeration(r.kinds, r.amount);
    return halving <= table ? count_by_halving(r.kinds, r.amount) : count_by_table(r.kinds, r.amount);
}

class ClosedFormShapes : public testing::TestWithParam<Request> {};

TEST_P(ClosedFormShapes, AgreeWithTheOtherMethods)
{
    const Request& r = GetParam();
    EXPECT_EQ(count_by_closed_form(r.kinds, r.amount), by_another_method(r));
}

// Around multiples of the largest kind, where the last use of it leaves 0, 1
// or nothing, and where the first use that leaves a multiple of gcd(a, b)
// comes late or only just fits.
std::vector<Request> around_multiples()
{
    const std::vector<std::vector<std::int32_t>> lists{
        {1, 2, 3},  {2, 3, 5},  {4, 6, 9},  {6, 10, 15},  {6, 9, 20},  {10, 15, 7},   {12, 18, 25},  {35, 49, 11},
        {1, 5, 10}, {3, 4, 12}, {5, 7, 35}, {30, 42, 97}, {9, 12, 13}, {14, 21, 100}, {20, 30, 101}, {8, 12, 17}};
    std::vector<Request> requests;
    for (const auto& listed : lists) {
        std::vector<std::int32_t> kinds = listed;
        std::sort(kinds.begin(), kinds.end());
        const std::int32_t largest = kinds.back();
        for (std::int32_t times : {1, 2, 3, 7, 40})
            for (std::int32_t off : {-1, 0, 1})
                if (largest * times + off >= largest)
                    requests.push_back({kinds, largest * times + off});
    }
    return requests;
}

INSTANTIATE_TEST_SUITE_P(AroundMultiplesOfTheLargest, ClosedFormShapes, testing::ValuesIn(around_multiples()));

INSTANTIATE_TEST_SUITE_P(Edges, ClosedFormShapes,
                         testing::Values(
                             // a = 1, p = 1 or q = 1 after dividing by gcd(a, b)
                             Request{{1, 2}, 1000}, Request{{1, 7, 8}, 999}, Request{{1, 1, 1}, 500},
                             Request{{4, 8, 9}, 400}, Request{{6, 12, 13}, 401}, Request{{1, 1000, 1001}, 5000},
                             // equal values, a gcd of a and b as large as they are
                             Request{{5, 5, 7}, 700}, Request{{1, 1}, 49}, Request{{3, 5}, 7}, Request{{3, 5}, 8},
                             // the largest far from a multiple of the others, and just above them
                             Request{{97, 98, 99}, 10000}, Request{{97, 98, 99}, 99}, Request{{100, 101, 10007}, 30000},
                             // gcd(a, b) = 50 and c = 1 modulo 50: the first use of c that leaves a
                             // multiple of 50 is the (amount mod 50)th, which costs more than 2449
                             // and just 4949
                             Request{{50, 100, 101}, 2449}, Request{{50, 100, 101}, 4948},
                             Request{{50, 100, 101}, 4949}, Request{{50, 100, 101}, 4950},
                             Request{{50, 100, 101}, 4999}, Request{{50, 100, 101}, 5049},
                             // gcd(a, b) = 3: the second use of 100 is the first such one, and
                             // costs more than the amount
                             Request{{12, 15, 100}, 101}, Request{{12, 15, 100}, 104}));

TEST(CountByClosedForm, AgreesWithTheOtherMethodsOnRandomKinds)
{
    // Small values at amounts up to 10^6 for the halving, large ones for the
    // enumeration, and pairs of a common divisor beside a third kind.
    std::mt19937 random(31);
    std::uniform_int_distribution<std::int32_t> amount(1, 1'000'000), divisor(2, 40);
    for (int round = 0; round < 3000; ++round) {
        const std::int32_t n = amount(random);
        const std::int32_t largest = round % 3 == 0 ? std::max(1, n) : std::min(n, 3000);
        std::uniform_int_distribution<std::int32_t> value(1, largest);
        std::vector<std::int32_t> kinds{value(random), value(random), value(random)};
        if (round % 3 == 1) {
            const std::int32_t g = divisor(random);
            kinds[0] = std::max(1, kinds[0] / g) * g;
            kinds[1] = std::max(1, kinds[1] / g) * g;
        }
        if (round % 10 == 0)
            kinds.pop_back();
        std::sort(kinds.begin(), kinds.end());
        const std::int32_t g = std::accumulate(kinds.begin(), kinds.end(), 0, std::gcd<int, int>);
        for (auto& v : kinds)
            v /= g;
        const Request r{kinds, n / g};
        if (r.amount < kinds.back())
            continue;
        ASSERT_EQ(count_by_closed_form(r.kinds, r.amount), by_another_method(r)) << testing::PrintToString(r);
    }
}

TEST(CountByClosedForm, WalksTheKindsBeyondTheThirdAsTheOtherMethodsCount)
{
    // Four to seven kinds, walked down to the three smallest: rests smaller
    // than those kinds, and three smallest kinds with a common divisor that the
    // rest of a branch may or may not share.
    std::mt19937 random(4);
    std::uniform_int_distribution<int> kind_count(4, 7), divisor(2, 6);
    int walked = 0;
    while (walked < 1500) {
        const std::int32_t largest = walked % 2 ? 60 : 3000;
        std::uniform_int_distribution<std::int32_t> value(1, largest);
        std::vector<std::int32_t> kinds(kind_count(random));
        for (auto& v : kinds)
            v = value(random);
        std::sort(kinds.begin(), kinds.end());
        if (walked % 3 == 0) {
            const std::int32_t g = divisor(random);
            for (int i = 0; i < 3; ++i)
                kinds[i] = std::max(1, kinds[i] / g) * g;
            std::sort(kinds.begin(), kinds.end());
        }
        if (std::accumulate(kinds.begin(), kinds.end(), 0, std::gcd<int, int>) != 1)
            continue;
        const Request r{kinds, std::uniform_int_distribution<std::int32_t>(kinds.back(), 20 * largest)(random)};
        std::uint64_t planning = 100'000'000;
        if (count_by_closed_form_cost(r.kinds, r.amount, 100'000'000, planning).word_operations > 100'000'000)
            continue;
        ++walked;
        ASSERT_EQ(count_by_closed_form(r.kinds, r.amount), by_another_method(r)) << testing::PrintToString(r);
    }
}

TEST(CountByClosedForm, AddsBranchesBeyondSixtyFourBits)
{
    // 1 2 3 pay each rest n - 100000 k in round((n - 100000 k + 3)^2 / 12)
    // ways; summed over about 21 000 uses of 100000 that is about 2^71.
    const std::vector<std::int32_t> kinds{1, 2, 3, 100000};
    const std::int32_t amount = 2147483647;
    Natural expected;
    for (std::int64_t rest = amount; rest >= 0; rest -= kinds.back())
        expected += Natural(static_cast<std::uint64_t>(
            *(Int128::product(rest + 3, rest + 3) + Int128{6}).divided_by(12).first.narrow()));
    ASSERT_GT(expected.words().size(), 1u);
    EXPECT_EQ(count_by_closed_form(kinds, amount), expected);
}

// The choices of uses of kinds[3..last] that the rest leaves room for.
std::uint64_t branches(const std::vector<std::int32_t>& kinds, std::size_t last, std::int64_t rest)
{
    if (last < 3)
        return 1;
    std::uint64_t sum = 0;
    for (; rest >= 0; rest -= kinds[last])
        sum += branches(kinds, last - 1, rest);
    return sum;
}

struct Estimate {
    Request request;
    std::uint64_t branch_limit; // the work limit in branches; 0: one below the product
    std::uint64_t planning;
    bool counted; // whether the branches can be counted within both
};

TEST(CountByClosedForm, EstimatesByTheBranchesThatFitTogether)
{
    // Many large kinds of which only a few fit into the amount together: the
    // product of their uses each on its own (3 * 10^9) is far beyond the
    // 130 810 branches they walk.
    const std::vector<std::int32_t> many{1179164, 1208744,  1281660,  2570941,  3511805,  5109403, 9023923,
                                         9449934, 13805265, 24813132, 33936850, 37779682, 48032045};
    const std::vector<std::int32_t> five{101, 103, 107, 109, 113};
    const std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();
    const std::vector<Estimate> estimates{
        {{many, 100000000}, 1'000'000, 100'000'000, true},
        {{many, 100000000}, 1'000'000, 1'000, false},       // planning runs out
        {{many, 100000000}, 130'809, 100'000'000, false},   // the branches exceed the limit
        {{many, 100000000}, 130'810, 100'000'000, true},    // and just fit
        {{five, 30000}, 0, 100'000'000, true},              // about 290 uses of each of two kinds
        {{many, 100000000}, unlimited, 100'000'000, false}, // the product is within the limit
    };
    for (const Estimate& e : estimates) {
        const Request& r = e.request;
        std::uint64_t no_planning = 0, planning = e.planning;
        const std::uint64_t product =
            count_by_closed_form_cost(r.kinds, r.amount, unlimited, no_planning).word_operations;
        std::uint64_t uses = 1;
        for (std::size_t i = 3; i < r.kinds.size(); ++i)
            uses *= static_cast<std::uint64_t>(r.amount / r.kinds[i]) + 1;
        ASSERT_EQ(product % uses, 0u) << testing::PrintToString(r);
        const std::uint64_t per_branch = product / uses;
        const std::uint64_t work_limit = e.branch_limit == 0 ? product - 1
            : e.branch_limit == unlimited                    ? unlimited
                                                             : e.branch_limit * per_branch;
        const std::uint64_t cost = count_by_closed_form_cost(r.kinds, r.amount, work_limit, planning).word_operations;
        const std::uint64_t walked = branches(r.kinds, r.kinds.size() - 1, r.amount);
        if (e.counted) {
            EXPECT_EQ(cost, walked * per_branch) << testing::PrintToString(r);
            EXPECT_LE(cost, work_limit) << testing::PrintToString(r);
            EXPECT_LT(planning, e.planning) << testing::PrintToString(r);
        } else {
            EXPECT_EQ(cost, product) << testing::PrintToString(r);
        }
    }
}

TEST(CountByClosedForm, IsExactNearTwoToTheThirtyOne)
{
    const std::int32_t top = 2147483647;
    const std::vector<Request> requests{
        {{1073741824, 1073741825, 2147483647}, top},
        {{1, 1073741824, 2147483647}, top},
        {{2147483645, 2147483646}, 2147483646},
        {{1, 2}, top},
        {{1, 3, 100000}, top},
        {{99991, 100003, 100019}, top},
        {{46337, 46349, 92681}, top},
        {{65536, 98304, 99991}, top},      // gcd(a, b) = 32768
        {{1000000, 1500000, 1999993}, top} // gcd(a, b) = 500000
    };
    for (const Request& r : requests)
        EXPECT_EQ(count_by_closed_form(r.kinds, r.amount),
                  Natural(*by_pairs::count(r.kinds, r.amount, std::numeric_limits<std::uint64_t>::max())))
            << testing::PrintToString(r);
}

TEST(CountByClosedForm, CountsOneTwoThreeAsTheNearestIntegerToItsQuadratic)
{
    // The ways of 1 2 3 to pay n are the integer nearest (n + 3)^2 / 12, which
    // is never halfway between two: (n + 3)^2 + 6 divided by 12, rounded down.
    const std::vector<std::int32_t> one_two_three{1, 2, 3};
    for (std::int32_t n : {3, 4, 5, 6, 1000, 1000001, 2147483645, 2147483646, 2147483647}) {
        const Int128 nearest =
            (Int128::product(n + std::int64_t{3}, n + std::int64_t{3}) + Int128{6}).divided_by(12).first;
        EXPECT_EQ(count_by_closed_form(one_two_three, n), Natural(static_cast<std::uint64_t>(*nearest.narrow()))) << n;
    }
}

} // namespace

// The counting methods against each other and against an independent table
// of arbitrary-precision naturals, which needs no bound on the counts; the
// methods modulo primes also at one thread and at several.

#include "calculation/count/count_by_enumeration.h"
#include "calculation/count/count_by_halving.h"
#include "calculation/count/count_by_residues.h"
#include "calculation/count/count_by_table.h"
#include "calculation/count/count_width.h"
#include "calculation/count/prime_moduli.h"

#include "count_by_naturals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

namespace {

// Sorted kinds of value at most `largest`, greatest common divisor 1.
std::vector<std::int32_t> random_kinds(std::mt19937& random, int count, std::int32_t largest)
{
    std::uniform_int_distribution<std::int32_t> value(1, largest);
    std::vector<std::int32_t> kinds(count);
    do {
        for (auto& v : kinds)
            v = value(random);
    } while (std::accumulate(kinds.begin(), kinds.end(), 0, std::gcd<int, int>) != 1);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

std::string listed(const std::vector<std::int32_t>& kinds, std::int32_t amount)
{
    std::string text;
    for (auto v : kinds)
        text += std::to_string(v) + ' ';
    return text + "amount " + std::to_string(amount);
}

TEST(CountMethods, AgreeWithArbitraryPrecisionOnRandomInputs)
{
    // Few kinds give counts of one word, many kinds counts of dozens of words;
    // the amounts reach from below the sum of the values (no halving at all) to
    // far above it (many halvings).
    std::mt19937 random(5);
    std::uniform_int_distribution<int> kind_count(1, 40);
    for (int round = 0; round < 300; ++round) {
        const auto kinds = random_kinds(random, kind_count(random), round % 2 ? 12 : 90);
        const std::int32_t amount = std::uniform_int_distribution<std::int32_t>(kinds.back(), 4000)(random);
        const Natural expected = ways_by_naturals(kinds, amount);
        ASSERT_EQ(count_by_halving(kinds, amount), expected) << listed(kinds, amount);
        ASSERT_EQ(count_by_table(kinds, amount), expected) << listed(kinds, amount);
        const unsigned threads = round % 3 + 1;
        ASSERT_EQ(count_by_halving_modulo_primes(kinds, amount, threads), expected) << listed(kinds, amount);
        ASSERT_EQ(count_by_table_modulo_primes(kinds, amount, threads), expected) << listed(kinds, amount);
    }
}

TEST(CountMethods, AgreeWithEachOtherOnLargerAmounts)
{
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> kind_count(1, 12);
    for (int round = 0; round < 60; ++round) {
        const auto kinds = random_kinds(random, kind_count(random), 300);
        const std::int32_t amount = std::uniform_int_distribution<std::int32_t>(kinds.back(), 300'000)(random);
        const Natural by_table = count_by_table(kinds, amount);
        ASSERT_EQ(count_by_halving(kinds, amount), by_table) << listed(kinds, amount);
        ASSERT_EQ(count_by_halving_modulo_primes(kinds, amount, 2), by_table) << listed(kinds, amount);
        ASSERT_EQ(count_by_table_modulo_primes(kinds, amount, 2), by_table) << listed(kinds, amount);
    }
}

TEST(CountMethods, ModuloPrimesAgreeWithTheWordsWhereTheSeriesAreLongAndTheExponentsShortAndLong)
{
    // Values from a few to a few hundred thousand: runs of the passes shorter
    // and longer than their blocks, several factors in one sweep, and the
    // halvings' parities set by amounts near 2^31.
    std::mt19937 random(1107);
    for (int round = 0; round < 12; ++round) {
        std::vector<std::int32_t> kinds = random_kinds(random, 3 + round % 4, 400);
        kinds.push_back(std::uniform_int_distribution<std::int32_t>(5'000, 300'000)(random));
        std::sort(kinds.begin(), kinds.end());
        const std::int32_t amount = std::uniform_int_distribution<std::int32_t>(1 << 30, 2147483647)(random);
        ASSERT_EQ(count_by_halving_modulo_primes(kinds, amount, 2), count_by_halving(kinds, amount))
            << listed(kinds, amount);
    }
}

TEST(CountMethods, ModuloPrimesGiveTheSameCountAtAnyNumberOfThreads)
{
    // Counts of a few wide primes, of dozens of narrow ones (more than threads,
    // and an odd number of them), and of one narrow prime.
    std::vector<std::int32_t> one_to_thirty(30), one_to_sixty(60);
    std::iota(one_to_thirty.begin(), one_to_thirty.end(), 1);
    std::iota(one_to_sixty.begin(), one_to_sixty.end(), 1);
    for (const auto& [kinds, amount] :
         {std::pair{one_to_thirty, 100'000}, std::pair{one_to_sixty, 20'000}, std::pair{std::vector{3, 7, 11}, 500}}) {
        const Natural alone = count_by_halving_modulo_primes(kinds, amount, 1);
        EXPECT_EQ(alone, count_by_halving(kinds, amount)) << listed(kinds, amount);
        for (unsigned threads : {2u, 3u, 8u, 64u}) {
            EXPECT_EQ(count_by_halving_modulo_primes(kinds, amount, threads), alone) << threads;
            EXPECT_EQ(count_by_table_modulo_primes(kinds, amount, threads), alone) << threads;
        }
    }
}

TEST(CountMethods, EnumerationAgreesWhereFewCoinsFit)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> kind_count(1, 4);
    for (int round = 0; round < 300; ++round) {
        const auto small = random_kinds(random, kind_count(random), 90);
        const std::int32_t amount = std::uniform_int_distribution<std::int32_t>(small.back(), 400)(random);
        ASSERT_EQ(count_by_enumeration(small, amount), ways_by_naturals(small, amount)) << listed(small, amount);

        // Large values, where only a handful of coins fit into the amount.
        const auto large = random_kinds(random, kind_count(random), 3000);
        const std::int32_t far = std::uniform_int_distribution<std::int32_t>(large.back(), 200'000)(random);
        ASSERT_EQ(count_by_enumeration(large, far), count_by_halving(large, far)) << listed(large, far);
    }
}

TEST(CountMethods, ReachTheKnownCountsForTheUsCoins)
{
    const std::vector<std::int32_t> us{1, 5, 10, 25, 50};
    EXPECT_EQ(count_by_table(us, 100).to_decimal(), "292");
    EXPECT_EQ(count_by_halving(us, 100).to_decimal(), "292");
    EXPECT_EQ(count_by_halving(us, 2147483647).to_decimal(), "14178433130256878100636282843579");
    // One less than a multiple of 50 and one more: the low bits of the amount
    // decide every halving.
    EXPECT_EQ(count_by_halving(us, 999'999).to_decimal(), count_by_table(us, 999'999).to_decimal());
    EXPECT_EQ(count_by_halving(us, 1'000'001).to_decimal(), count_by_table(us, 1'000'001).to_decimal());
}

TEST(CountMethods, EqualValuesAreSeparateKinds)
{
    // 100 kinds of value 1 and one of value 2: binomial sums no small table knows.
    std::vector<std::int32_t> kinds(100, 1);
    kinds.push_back(2);
    EXPECT_EQ(count_by_halving(kinds, 3000), ways_by_naturals(kinds, 3000));
}

std::uint32_t residue_of(const Natural& n, std::uint32_t prime)
{
    std::uint64_t r = 0;
    for (std::size_t i = n.words().size(); i-- > 0;) {
        r = ((r << 32) | (n.words()[i] >> 32)) % prime;
        r = ((r << 32) | (n.words()[i] & 0xffff'ffff)) % prime;
    }
    return static_cast<std::uint32_t>(r);
}

std::uint64_t bit_length(const Natural& n)
{
    const auto words = n.words();
    return words.empty() ? 0 : 64 * (words.size() - 1) + std::bit_width(words.back());
}

Natural product_of(std::span<const std::uint32_t> primes)
{
    Natural product(1);
    for (std::uint32_t p : primes)
        product.multiply_add(p, 0);
    return product;
}

TEST(PrimeModuli, PutTheNumberBackTogetherFromItsResidues)
{
    // Numbers just below the product of the moduli, and random ones of every
    // width up to the bits, with narrow moduli and with wide ones (1000 bits
    // take 33 wide primes or 67 narrow moduli).
    std::mt19937_64 random(31);
    bool narrow_met = false, wide_met = false;
    for (std::uint64_t bits : {1u, 16u, 20u, 31u, 61u, 62u, 100u, 1000u, 3900u}) {
        const Moduli moduli = *moduli_for_bound(static_cast<double>(bits));
        (moduli.narrow ? narrow_met : wide_met) = true;
        Natural below_product = product_of(moduli.values);
        below_product -= Natural(1);
        std::vector<Natural> numbers{Natural(0), below_product};
        for (std::size_t i = 0; i < 20 && bits >= 64; ++i) {
            std::vector<std::uint64_t> words(bits / 64 - i % 2);
            for (auto& w : words)
                w = random();
            numbers.push_back(Natural::from_words(words));
        }
        for (const Natural& n : numbers) {
            std::vector<std::uint32_t> residues;
            for (std::uint32_t p : moduli.values)
                residues.push_back(residue_of(n, p));
            EXPECT_EQ(natural_from_residues(residues, moduli.values), n) << n.to_decimal();
        }
    }
    EXPECT_TRUE(narrow_met && wide_met);
}

Natural power_of_two(std::uint64_t exponent)
{
    std::vector<std::uint64_t> words(exponent / 64 + 1);
    words.back() = std::uint64_t{1} << exponent % 64;
    return Natural::from_words(words);
}

TEST(PrimeModuli, AreTheFewestCoprimeModuliEnoughForTheirBits)
{
    for (std::uint64_t bits = 0; bits <= 4000; bits += bits < 200 ? 1 : 37) {
        const std::optional<Moduli> moduli = moduli_for_bound(static_cast<double>(bits));
        if (!moduli) {
            // Beyond the wide primes' product, about 2^3960.
            ASSERT_GT(bits, 3900u);
            continue;
        }
        const auto values = moduli->values;
        ASSERT_FALSE(values.empty()) << bits;
        // Narrow: 2^16, then odd primes below 2^15; wide: primes below 2^31.
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (moduli->narrow && i == 0) {
                EXPECT_EQ(values[i], 1u << 16);
                continue;
            }
            EXPECT_LT(values[i], moduli->narrow ? 1u << 15 : 1u << 31);
            if (i > 0) {
                EXPECT_LT(values[i], values[i - 1]);
            }
            for (std::uint32_t d = 2; d * d <= values[i] && d < 50'000; ++d)
                ASSERT_NE(values[i] % d, 0u) << values[i];
        }
        // Their product exceeds 2^bits, without the last one it doesn't.
        EXPECT_GT(product_of(values), power_of_two(bits)) << bits;
        EXPECT_LE(product_of(values.first(values.size() - 1)), power_of_two(bits)) << bits;
        // Narrow moduli no more than twice as many as wide ones, each above 2^30.9.
        if (moduli->narrow) {
            EXPECT_LE(values.size(), 2 * (bits * 10 / 309 + 1)) << bits;
        }
    }
    // The bound needn't be whole bits: 2^16 and the largest narrow prime
    // multiply to 2^30.9992, enough for a count below 2^30.999, which in whole
    // bits would take a wide prime.
    const Moduli below_31 = *moduli_for_bound(30.999);
    EXPECT_TRUE(below_31.narrow);
    EXPECT_EQ(below_31.values.size(), 2u);
}

// The width must hold the count; the volume bound keeps it close for many
// kinds, the box bound for few.
TEST(CountWidth, HoldsTheCountWithAtMostOneWordToSpare)
{
    struct Case {
        std::vector<std::int32_t> kinds;
        std::int32_t amount;
    };
    std::vector<std::int32_t> one_to_hundred(100);
    std::iota(one_to_hundred.begin(), one_to_hundred.end(), 1);
    for (const auto& [kinds, amount] :
         {Case{{1, 2}, 3000}, Case{{1, 1, 1}, 3000}, Case{{7}, 2996}, Case{std::vector<std::int32_t>(100, 1), 2000},
          Case{one_to_hundred, 3000}, Case{{3, 7, 11, 2003}, 3000}}) {
        const std::size_t needed = ways_by_naturals(kinds, amount).words().size();
        const std::size_t width = count_width(kinds, amount);
        EXPECT_GE(width, needed) << listed(kinds, amount);
        EXPECT_LE(width, needed + 1) << listed(kinds, amount);
    }
}

// Every count below 2^count_bits; where the amount is far above the values
// and the two smallest have no common divisor, within a few bits of the count, so that the counts modulo primes take no
// prime more than they need (the smallest value's factor was one or two).
TEST(CountWidth, BitsBoundTheCountAndStayCloseFarAboveTheValues)
{
    // The two smallest with a large common divisor, beside seeded random lists.
    for (const auto& kinds : {std::vector<std::int32_t>{24, 48, 49}, std::vector<std::int32_t>{30, 60, 61, 90}}) {
        for (std::int32_t amount : {1000, 5000})
            ASSERT_GE(count_bits(kinds, amount), bit_length(ways_by_naturals(kinds, amount))) << listed(kinds, amount);
    }
    std::mt19937 random(2711);
    std::uniform_int_distribution<int> kind_count(2, 8);
    for (int round = 0; round < 400; ++round) {
        const auto kinds = random_kinds(random, kind_count(random), 60);
        const std::int32_t amount = std::uniform_int_distribution<std::int32_t>(1, 6000)(random);
        const std::uint64_t needed = bit_length(ways_by_naturals(kinds, amount));
        const std::uint64_t bits = count_bits(kinds, amount);
        ASSERT_GE(bits, needed) << listed(kinds, amount);
        const bool far_above = amount >= 40 * std::accumulate(kinds.begin(), kinds.end(), 0);
        if (far_above && std::gcd(kinds[0], kinds[1]) == 1) {
            EXPECT_LE(bits, needed + 3) << listed(kinds, amount);
        }
    }
}

} // namespace

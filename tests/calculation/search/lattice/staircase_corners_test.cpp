// The heaviest corner of a monomial ideal against a walk through every
// monomial below its pure powers, on seeded random ideals of one to five
// variables, exactly where weights pass 2^63, and alike on any number of
// threads.

#include "calculation/search/lattice/staircase_corners.h"
#include "monomial_ideal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <vector>

namespace {

std::optional<Int128> heaviest(const std::vector<std::int64_t>& weights, const std::vector<LatticeVector>& generators)
{
    StepBudget unbounded(std::numeric_limits<std::uint64_t>::max());
    return heaviest_standard_monomial(weights, generators, unbounded);
}

// Every monomial below the smallest pure powers, kept when it is outside the
// ideal and each neighbour is inside.
Int128 heaviest_by_walk(const std::vector<std::int64_t>& weights, const std::vector<LatticeVector>& generators)
{
    const int dimension = static_cast<int>(weights.size());
    const auto inside = [&](const LatticeVector& m) { return in_ideal(generators, m, dimension); };
    LatticeVector box{};
    for (const LatticeVector& g : generators)
        for (int i = 0; i < dimension; ++i)
            box[i] = std::max(box[i], g[i]);
    Int128 best{-1};
    LatticeVector m{};
    for (;;) {
        bool corner = !inside(m);
        for (int j = 0; j < dimension && corner; ++j) {
            ++m[j];
            corner = inside(m);
            --m[j];
        }
        if (corner)
            best = std::max(best, weight(m, weights));
        int i = 0;
        while (i < dimension && ++m[i] > box[i])
            m[i++] = 0;
        if (i == dimension)
            return best;
    }
}

TEST(StaircaseCorners, MatchesAWalkThroughEveryMonomial)
{
    // Generators drawn below the pure powers, so many divide others or
    // repeat; some ideals are pure powers alone, some of one variable.
    std::mt19937 random(2009);
    int compared = 0;
    for (int round = 0; round < 600; ++round) {
        const int dimension = 1 + round % 5;
        const int largest = dimension <= 3 ? 9 : 5;
        std::uniform_int_distribution<std::int64_t> weight(1, round % 3 ? 50 : 2147483647);
        std::uniform_int_distribution<std::int64_t> power(1, largest);
        std::vector<std::int64_t> weights(dimension);
        std::vector<LatticeVector> generators;
        for (int i = 0; i < dimension; ++i) {
            LatticeVector pure{};
            pure[i] = power(random);
            generators.push_back(pure);
            if (round % 7 == 0)
                generators.push_back(pure); // the same generator twice
        }
        const int others = round % 11 == 0 ? 0 : std::uniform_int_distribution<int>(1, 3 * dimension + 2)(random);
        for (int k = 0; k < others; ++k) {
            LatticeVector g{};
            for (int i = 0; i < dimension; ++i)
                g[i] = std::uniform_int_distribution<std::int64_t>(0, generators[i][i])(random);
            if (std::any_of(g.begin(), g.end(), [](std::int64_t e) { return e > 0; }))
                generators.push_back(g);
        }
        std::shuffle(generators.begin(), generators.end(), random);
        for (std::int64_t& w : weights)
            w = weight(random);
        // Several weights for each ideal, so that the heaviest corner is a
        // different one each time.
        for (int tilt = 0; tilt < 6; ++tilt) {
            ASSERT_EQ(heaviest(weights, generators), heaviest_by_walk(weights, generators)) << "round " << round;
            ++compared;
            for (std::int64_t& w : weights)
                w = weight(random);
        }
    }
    EXPECT_EQ(compared, 3600);
}

// The monomials of degree `degree` in `dimension` variables, none dividing
// another, the pure powers among them.
std::vector<LatticeVector> of_degree(int dimension, int degree)
{
    std::vector<LatticeVector> all;
    LatticeVector m{};
    const auto fill = [&](const auto& self, int i, int left) -> void {
        if (i == dimension - 1) {
            m[i] = left;
            all.push_back(m);
            return;
        }
        for (int e = 0; e <= left; ++e) {
            m[i] = e;
            self(self, i + 1, left - e);
        }
        m[i] = 0;
    };
    fill(fill, 0, degree);
    return all;
}

TEST(StaircaseCorners, MatchesAWalkAndSpendsAlikeOnHundredsOfGeneratorsInAnyOrder)
{
    // Minimal generators by the hundred, so that a division compares a
    // monomial with more than 64, 128 and 192 others, ending anywhere in a
    // block of 64; fifteen variables for the widest masks and rows. The
    // parts are sets of monomials, so the steps spent don't depend on the
    // generators' order, unless a division keeps a monomial that another
    // divides (which leaves the answer as it is).
    struct Case {
        int dimension, degree, kept_in_64;
    };
    const Case cases[] = {{3, 24, 64}, {3, 30, 40}, {4, 11, 64}, {4, 12, 50}, {15, 2, 0}};
    std::mt19937 random(64);
    for (const Case& c : cases) {
        std::vector<LatticeVector> generators;
        if (c.kept_in_64 > 0) {
            for (const LatticeVector& g : of_degree(c.dimension, c.degree))
                if (std::count(g.begin(), g.end(), 0) == max_lattice_dimension - 1 ||
                    std::uniform_int_distribution<int>(0, 63)(random) < c.kept_in_64)
                    generators.push_back(g);
        } else {
            // Pure squares and 150 monomials of two or three variables, free
            // of squares: the walk stays among 2^15 monomials.
            for (int i = 0; i < c.dimension; ++i) {
                LatticeVector pure{};
                pure[i] = 2;
                generators.push_back(pure);
            }
            std::uniform_int_distribution<int> variable(0, c.dimension - 1);
            for (int k = 0; k < 150; ++k) {
                LatticeVector g{};
                for (int support = 2 + k % 2; std::count(g.begin(), g.end(), 1) < support;)
                    g[variable(random)] = 1;
                generators.push_back(g);
            }
        }
        std::shuffle(generators.begin(), generators.end(), random);
        std::vector<std::int64_t> weights(c.dimension);
        for (int tilt = 0; tilt < 4; ++tilt) {
            for (std::int64_t& w : weights)
                w = std::uniform_int_distribution<std::int64_t>(1, tilt % 2 ? 2147483647 : 40)(random);
            std::vector<LatticeVector> shuffled = generators;
            std::shuffle(shuffled.begin(), shuffled.end(), random);
            StepBudget given(std::numeric_limits<std::uint64_t>::max()), other(given.left());
            const std::optional<Int128> answer = heaviest_standard_monomial(weights, generators, given);
            EXPECT_EQ(answer, heaviest_by_walk(weights, generators))
                << c.dimension << " variables, degree " << c.degree << ", tilt " << tilt;
            EXPECT_EQ(heaviest_standard_monomial(weights, shuffled, other), answer);
            EXPECT_EQ(other.left(), given.left()) << c.dimension << " variables, degree " << c.degree;
        }
    }
}

TEST(StaircaseCorners, SpendsAndAnswersAlikeOnAnyNumberOfThreads)
{
    // Generators of about the same weight, as a lattice ideal's are, so
    // that few parts can be dropped early: millions of steps, many turns of
    // the searches that share them out.
    const int dimension = 9;
    std::mt19937 random(2026);
    std::vector<std::int64_t> weights(dimension);
    for (std::int64_t& w : weights)
        w = std::uniform_int_distribution<std::int64_t>(1'000'000, 2147483647)(random);
    std::vector<LatticeVector> generators;
    for (int i = 0; i < dimension; ++i) {
        LatticeVector pure{};
        pure[i] = 20;
        generators.push_back(pure);
    }
    std::uniform_real_distribution<double> share(0, 1), heft(15e9, 18e9);
    for (int k = 0; k < 3000; ++k) {
        std::array<double, dimension> direction{};
        double along = 0;
        for (int i = 0; i < dimension; ++i)
            along += (direction[i] = share(random)) * static_cast<double>(weights[i]);
        const double scale = heft(random) / along;
        LatticeVector g{};
        for (int i = 0; i < dimension; ++i)
            g[i] = static_cast<std::int64_t>(direction[i] * scale);
        generators.push_back(g);
    }
    StepBudget unbounded(std::numeric_limits<std::uint64_t>::max());
    const std::optional<Int128> answer = heaviest_standard_monomial(weights, generators, unbounded, 1);
    ASSERT_TRUE(answer.has_value());
    const std::uint64_t needed = std::numeric_limits<std::uint64_t>::max() - unbounded.left();
    ASSERT_GT(needed, 5'000'000u);
    // A budget that runs out just before the end or exactly at it gives up
    // (as a budget spent to the last step always does); one step more answers.
    struct Edge {
        std::uint64_t budget;
        std::optional<Int128> expected;
    };
    const Edge edges[] = {{needed - 1, std::nullopt}, {needed, std::nullopt}, {needed + 1, answer}};
    for (const Edge& edge : edges) {
        std::optional<std::uint64_t> left_alone;
        for (const std::size_t threads : {1u, 2u}) {
            StepBudget budget(edge.budget);
            EXPECT_EQ(heaviest_standard_monomial(weights, generators, budget, threads), edge.expected)
                << "budget " << edge.budget << ", " << threads << " threads";
            if (left_alone) {
                EXPECT_EQ(budget.left(), *left_alone) << "budget " << edge.budget;
            }
            left_alone = budget.left();
        }
    }
}

TEST(StaircaseCorners, ComparesWeightsBeyond2To63Exactly)
{
    // Two corners, (1, 2^31 - 2, c, c) and (2^31 - 2, 0, c, c) with
    // c = 2^31 - 2, whose weights pass 2^63 and differ by 1.
    const std::int64_t top = 2147483647;
    const std::vector<std::int64_t> weights{top, top - 1, top, top};
    LatticeVector x{}, y{}, z{}, w{}, mixed{};
    x[0] = top;
    y[1] = top;
    z[2] = top;
    w[3] = top;
    mixed[0] = 2;
    mixed[1] = 1;
    const std::vector<LatticeVector> generators{x, y, z, w, mixed};
    const Int128 tail = Int128::product(top, top - 1) + Int128::product(top, top - 1);
    const Int128 upper = Int128::product(top, 1) + Int128::product(top - 1, top - 1) + tail;
    const Int128 lower = Int128::product(top, top - 1) + tail;
    ASSERT_EQ(upper - lower, Int128{1});
    ASSERT_FALSE(upper.narrow().has_value());
    EXPECT_EQ(heaviest(weights, generators), upper);
}

TEST(StaircaseCorners, RefusesIdealsWithoutAPurePowerOfEachVariable)
{
    LatticeVector x{}, xy{};
    x[0] = 3;
    xy[0] = 1;
    xy[1] = 1;
    EXPECT_EQ(heaviest({1, 1}, {x, xy}), std::nullopt);
}

TEST(StaircaseCorners, GivesUpWhenItsBudgetIsSpent)
{
    std::mt19937 random(7);
    std::vector<std::int64_t> weights{3, 5, 7, 11};
    std::vector<LatticeVector> generators;
    for (int i = 0; i < 4; ++i) {
        LatticeVector pure{};
        pure[i] = 1000;
        generators.push_back(pure);
    }
    for (int k = 0; k < 200; ++k) {
        LatticeVector g{};
        for (int i = 0; i < 4; ++i)
            g[i] = std::uniform_int_distribution<std::int64_t>(0, 999)(random);
        generators.push_back(g);
    }
    StepBudget small(100);
    EXPECT_EQ(heaviest_standard_monomial(weights, generators, small), std::nullopt);
    EXPECT_EQ(small.left(), 0u);
}

} // namespace

#include "calculation/search/lattice/lattice_frobenius.h"

#include "calculation/search/lattice/binomial_groebner.h"
#include "calculation/search/lattice/lattice_reduction.h"
#include "calculation/search/lattice/residue_lattice.h"
#include "calculation/search/lattice/staircase_corners.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

// A point u of the lattice with every entry at least 1, from near the
// diagonal: with x^u - 1 in the ideal, every variable is a unit modulo it.
// Entries of the order of the basis vectors' lengths, so that no binomial of
// the completion comes near the pure powers' weights of about a1 * ak.
std::optional<LatticeVector> positive_lattice_point(const std::vector<LatticeVector>& basis, int dimension)
{
    std::int64_t reach = 1;
    for (const LatticeVector& b : basis) {
        std::int64_t longest = 0;
        for (int i = 0; i < dimension; ++i)
            longest = std::max<std::int64_t>(longest, std::llabs(b[i]));
        if (__builtin_add_overflow(reach, longest, &reach))
            return std::nullopt;
    }
    // Babai's point lies within half the sum of the orthogonalised vectors'
    // lengths of the target; from the sum of the largest entries on, the
    // target moves out until the point's entries, checked exactly, are all
    // positive.
    for (int attempt = 0; attempt < 8 && reach < (std::int64_t{1} << 40); ++attempt, reach *= 2) {
        LatticeVector target{};
        std::fill(target.begin(), target.begin() + dimension, reach);
        const std::optional<LatticeVector> point = lattice_point_near(basis, dimension, target);
        if (point && std::all_of(point->begin(), point->begin() + dimension, [](std::int64_t e) { return e >= 1; }))
            return point;
    }
    return std::nullopt;
}

} // namespace

Cost typical_lattice_cost(std::size_t value_count)
{
    // The median of what 10 random lists of values from [5 * 10^6, 10^7]
    // spent (3 lists of 12 values): the typical cost is only weighed against
    // Round Robin's, whose table holds smallest values up to about 3 * 10^7.
    // Where the estimates let the method try, it gets what Round Robin would
    // spend, so a list that needs more than the median costs at most Round
    // Robin's time more.
    constexpr std::uint64_t steps_by_count[] = {1'000,      10'000,     73'000,      470'000,    2'400'000,
                                                10'000'000, 41'000'000, 125'000'000, 380'000'000};
    constexpr std::size_t first_count = 4;
    constexpr std::size_t last_count = first_count + std::size(steps_by_count) - 1;
    std::uint64_t steps = steps_by_count[std::clamp(value_count, first_count, last_count) - first_count];
    for (std::size_t n = last_count; n < value_count && steps < (std::uint64_t{1} << 50); ++n)
        steps *= 4;
    return {steps * word_operations_per_lattice_step, 0};
}

std::optional<std::int64_t> frobenius_by_lattice(std::span<const std::int32_t> sorted_values, StepBudget& budget)
{
    const std::int64_t smallest = sorted_values.front();
    const std::vector<std::int64_t> weights(sorted_values.begin() + 1, sorted_values.end());
    const std::optional<std::vector<LatticeVector>> basis = residue_lattice_basis(sorted_values);
    if (!basis)
        return std::nullopt;
    const std::optional<LatticeVector> positive = positive_lattice_point(*basis, static_cast<int>(weights.size()));
    if (!positive)
        return std::nullopt;
    std::vector<LatticeVector> start = *basis;
    start.push_back(*positive);
    const auto generators = initial_ideal_generators(weights, start, budget);
    if (!generators)
        return std::nullopt;
    const auto heaviest = heaviest_standard_monomial(weights, *generators, budget);
    if (!heaviest)
        return std::nullopt;
    return (*heaviest - Int128{smallest}).narrow();
}

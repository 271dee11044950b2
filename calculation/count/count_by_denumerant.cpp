#include "calculation/count/count_by_denumerant.h"

#include "calculation/common/common_divisor.h"
#include "calculation/common/crew.h"
#include "calculation/count/branches.h"
#include "calculation/count/count_width.h"
#include "calculation/count/denumerant.h"
#include "calculation/count/prime_moduli.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t fewest_closing = 4, most_closing = 6;
constexpr std::uint64_t unaffordable = std::numeric_limits<std::uint64_t>::max();

// The j smallest kinds in units of their common divisor.
struct SmallestKinds {
    std::vector<std::int32_t> kinds;
    std::int32_t divisor;
};

SmallestKinds smallest_kinds(std::span<const std::int32_t> sorted_kinds, std::size_t j)
{
    SmallestKinds smallest{.kinds = {sorted_kinds.begin(), sorted_kinds.begin() + static_cast<std::ptrdiff_t>(j)},
                           .divisor = 1};
    smallest.divisor = common_divisor(smallest.kinds);
    for (auto& value : smallest.kinds)
        value /= smallest.divisor;
    return smallest;
}

} // namespace

DenumerantCost count_by_denumerant_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount,
                                        std::uint64_t work_limit, std::uint64_t& planning_left)
{
    DenumerantCost best{.cost = {.word_operations = unaffordable, .memory_words = unaffordable}, .closing = 0};
    const auto moduli = wide_moduli_for_bound(count_log2_bound(sorted_kinds, amount));
    if (!moduli || sorted_kinds.size() <= fewest_closing)
        return best;
    const std::uint64_t primes = moduli->size();
    for (std::size_t j = fewest_closing; j <= std::min(most_closing, sorted_kinds.size() - 1); ++j) {
        const std::uint64_t limit = std::min(work_limit, best.cost.word_operations);
        const std::optional<Denumerant::Estimate> estimate =
            Denumerant::estimate(smallest_kinds(sorted_kinds, j).kinds);
        if (!estimate)
            continue;
        const std::uint64_t memory_words = estimate->memory_residues / 2 + 1;
        if (memory_words > memory_budget_words || estimate->setup_residues > limit / primes)
            continue;
        const std::uint64_t setup = primes * estimate->setup_residues;
        // A branch: a step of the walk and the denumerant at its rest, for each
        // prime (rests the j kinds' divisor leaves out included).
        const std::uint64_t per_branch = primes * (1 + estimate->per_amount);
        const std::optional<std::uint64_t> branches =
            count_branches(sorted_kinds, j, amount, (limit - setup) / per_branch, planning_left);
        if (!branches)
            continue;
        const std::uint64_t work = setup + *branches * per_branch;
        if (work < best.cost.word_operations)
            best = {.cost = {.word_operations = work, .memory_words = memory_words}, .closing = j};
    }
    return best;
}

Natural count_by_denumerant(std::span<const std::int32_t> sorted_kinds, std::int32_t amount, std::size_t closing,
                            unsigned threads)
{
    const auto moduli = *wide_moduli_for_bound(count_log2_bound(sorted_kinds, amount));
    const SmallestKinds smallest = smallest_kinds(sorted_kinds, closing);
    Crew crew(threads);
    // One prime at a time, so that only its denumerant is held. Every thread
    // walks all branches and closes every slice-th one from its own on, which
    // spreads branches of every size evenly; two slices a thread, so that one
    // the system doesn't run for a while delays the end by little.
    const std::size_t slices = crew.threads() == 1 ? 1 : 2 * crew.threads();
    std::vector<std::uint32_t> residues;
    for (const std::uint32_t p : moduli) {
        const Denumerant denumerant(smallest.kinds, p, crew);
        std::vector<std::uint64_t> sums(slices, 0);
        auto close_slice = [&](std::size_t slice) {
            std::size_t until_own = slice;
            std::uint64_t sum = 0;
            auto close = [&](std::int64_t rest) {
                if (until_own-- != 0)
                    return;
                until_own = slices - 1;
                if (rest % smallest.divisor == 0)
                    sum += denumerant(static_cast<std::uint64_t>(rest / smallest.divisor));
            };
            for_each_branch(sorted_kinds, closing, amount, close);
            sums[slice] = sum % p;
        };
        crew.share(slices, close_slice);
        std::uint64_t residue = 0;
        for (std::uint64_t sum : sums)
            residue += sum;
        residues.push_back(static_cast<std::uint32_t>(residue % p));
    }
    return natural_from_residues(residues, moduli);
}

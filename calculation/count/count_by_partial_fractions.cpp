#include "calculation/count/count_by_partial_fractions.h"

#include "calculation/common/crew.h"
#include "calculation/count/count_width.h"
#include "calculation/count/prime_moduli.h"
#include "calculation/count/residue_arithmetic.h"
#include "calculation/count/residue_halving.h"
#include "calculation/count/residue_series.h"
#include "calculation/count/shared_poles.h"
#include "calculation/count/simple_poles.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// A residue of a simple pole's pass takes 0.5 to 1 ns here on one thread,
// beyond the caches too: priced at one word operation, the bound admits up
// to 0.5 to 1 s of them, which two threads share evenly (many kinds and
// primes to share, the largest first).
constexpr std::uint64_t additions_per_pass_residue = residue_additions_per_word;

// Everything the estimate and the count share.
struct Layout {
    std::span<const std::uint32_t> moduli;
    std::vector<std::size_t> own;        // kinds with simple poles, largest first
    std::vector<std::int32_t> exponents; // of the shared poles' binomials
    std::uint64_t degree = 0;            // their sum D
    ResidueHalvingSteps halving;
    std::uint64_t slots = 0; // kinds worked on at a time, within the memory budget
    Cost cost;
};

std::optional<Layout> lay_out(std::span<const std::int32_t> kinds, std::int32_t amount,
                              std::uint64_t work_limit = std::numeric_limits<std::uint64_t>::max())
{
    if (kinds.size() < 2)
        return std::nullopt;
    Layout layout;
    const auto moduli = wide_moduli_for_bound(count_log2_bound(kinds, amount));
    if (!moduli)
        return std::nullopt;
    layout.moduli = *moduli;
    const std::uint64_t primes = moduli->size();
    // A kind that another kind is a multiple of (or equal to) shares all its
    // poles. The others pass over their period once for each other kind at
    // least: where that alone is beyond the limit, as for most of the many
    // requests that taking out a kind plans, nothing more is worked out.
    layout.own = kinds_with_simple_poles(kinds);
    std::uint64_t least_pass_residues = 0;
    for (std::size_t i : layout.own)
        least_pass_residues += (kinds.size() - 1) * static_cast<std::uint64_t>(kinds[i]);
    if (least_pass_residues > work_limit / primes)
        return std::nullopt;
    std::uint64_t pass_residues = 0;
    for (std::size_t i : layout.own)
        pass_residues += SimplePoles::work(kinds, i);
    const std::uint64_t task_words =
        layout.own.empty() ? 0 : SimplePoles::memory_residues(kinds[layout.own.front()]) / 2 + 1;
    // Far beyond any budget: not worth working out the shared poles.
    if (task_words > memory_budget_words || pass_residues > (std::uint64_t{1} << 40) / primes)
        return std::nullopt;
    layout.exponents = shared_pole_exponents(kinds);
    for (std::int32_t d : layout.exponents)
        layout.degree += static_cast<std::uint64_t>(d);
    layout.halving = residue_halving_steps(layout.exponents, static_cast<std::uint64_t>(amount), layout.degree);
    // Each thread holds one kind's series at a time, and later one prime's
    // halving; every prime the simple shares below the degree.
    const std::uint64_t prefixes = primes * (layout.degree / 2 + 1);
    const std::uint64_t per_thread = std::max(task_words, layout.halving.longest / 2 + 1);
    if (prefixes + per_thread > memory_budget_words)
        return std::nullopt;
    const std::uint64_t tasks = std::max<std::uint64_t>(layout.own.size() * primes, primes);
    layout.slots =
        std::min<std::uint64_t>({max_calculation_threads, tasks, (memory_budget_words - prefixes) / per_thread});
    const std::uint64_t additions = pass_residues * additions_per_pass_residue +
        layout.degree * (kinds.size() + layout.own.size() + layout.exponents.size()) + layout.halving.additions;
    layout.cost = {.word_operations = additions * primes / residue_additions_per_word,
                   .memory_words = prefixes + layout.slots * per_thread};
    return layout;
}

} // namespace

Cost count_by_partial_fractions_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount,
                                     std::uint64_t work_limit)
{
    const std::optional<Layout> layout = lay_out(sorted_kinds, amount, work_limit);
    if (!layout)
        return {std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::uint64_t>::max()};
    return layout->cost;
}

Natural count_by_partial_fractions(std::span<const std::int32_t> sorted_kinds, std::int32_t amount, unsigned threads)
{
    const Layout layout = *lay_out(sorted_kinds, amount);
    const auto moduli = layout.moduli;
    const std::size_t primes = moduli.size();
    const std::size_t degree = layout.degree;

    // The simple shares at the amount and at every amount below the degree,
    // gathered per prime as each (prime, kind) is done.
    std::vector<std::uint32_t> at_amount(primes, 0);
    std::vector<std::vector<std::uint32_t>> below(primes, std::vector<std::uint32_t>(degree, 0));
    std::vector<std::mutex> gathering(primes);
    const std::size_t own = layout.own.size();
    const bool worth_threads =
        layout.cost.word_operations >= residue_additions_worth_a_thread / residue_additions_per_word;
    Crew crew(worth_threads ? std::min<std::uint64_t>(threads, layout.slots) : 1);
    auto simple_share = [&](std::size_t task) {
        // The largest kinds first, so that the last ones to end are short.
        const std::size_t prime = task % primes;
        const std::size_t kind = layout.own[task / primes];
        const std::uint32_t p = moduli[prime];
        const SimplePoles share(sorted_kinds, kind, p);
        const std::uint32_t value = share(static_cast<std::uint64_t>(amount));
        const std::size_t period = static_cast<std::size_t>(sorted_kinds[kind]);
        std::vector<std::uint32_t> head(std::min(period, degree));
        share.first_values(head);
        const std::lock_guard lock(gathering[prime]);
        at_amount[prime] = add_modulo(at_amount[prime], value, p);
        std::uint32_t* const sums = below[prime].data();
        for (std::size_t t = 0; t < degree; t += period) {
            const std::size_t count = std::min(period, degree - t);
            for (std::size_t r = 0; r < count; ++r)
                sums[t + r] = add_modulo(sums[t + r], head[r], p);
        }
    };
    crew.share(own * primes, simple_share);

    // The shared poles' part: counts below the degree less the simple
    // shares are its first coefficients; times the binomials, its numerator.
    std::vector<std::uint32_t> residues(primes);
    auto shared_part = [&](std::size_t prime) {
        const std::uint32_t p = moduli[prime];
        auto numerator = ResidueSeries<std::uint32_t>::counts(p, sorted_kinds, degree);
        for (std::size_t t = 0; t < degree; ++t)
            numerator.set(t, subtract_modulo(numerator[t], below[prime][t], p));
        below[prime] = {};
        for (std::int32_t d : layout.exponents)
            numerator.multiply_by_one_minus(static_cast<std::size_t>(d));
        const std::uint32_t shared = halving_modulo_prime(std::move(numerator), layout.exponents,
                                                          static_cast<std::uint64_t>(amount), layout.halving.longest);
        residues[prime] = (at_amount[prime] + shared) % p;
    };
    crew.share(primes, shared_part);
    return natural_from_residues(residues, moduli);
}

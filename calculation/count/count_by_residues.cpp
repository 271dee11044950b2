#include "calculation/count/count_by_residues.h"

#include "calculation/count/count_width.h"
#include "calculation/common/crew.h"
#include "calculation/count/prime_moduli.h"
#include "calculation/count/residue_halving.h"
#include "calculation/count/residue_series.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr Cost unaffordable{std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::uint64_t>::max()};

// The cost of `additions` residue additions per modulus on series of at most
// `longest` coefficients, for as many moduli as the count needs: an addition
// in a lane of 16 bits costs half one of 32, as twice as many share a vector
// step and a cache line.
Cost cost_for_moduli(std::span<const std::int32_t> sorted_kinds, std::int32_t amount, std::uint64_t additions,
                     std::uint64_t longest)
{
    const std::optional<Moduli> moduli = moduli_for_bound(count_log2_bound(sorted_kinds, amount));
    if (!moduli)
        return unaffordable;
    const std::uint64_t parts = moduli->values.size();
    const std::uint64_t held = std::min<std::uint64_t>(parts, max_calculation_threads);
    const std::uint64_t residues_per_word = moduli->narrow ? 4 : 2;
    return {.word_operations = additions * parts / (residue_additions_per_word * (moduli->narrow ? 2 : 1)),
            .memory_words = held * longest / residues_per_word + parts};
}

// The count from its residues modulo each modulus the count needs, the moduli
// shared out among the threads; `additions` those of one modulus.
// count_modulo.template operator()<Residue>(modulus) counts in lanes of Residue.
template <typename CountModulo>
Natural count_by_moduli(std::span<const std::int32_t> sorted_kinds, std::int32_t amount, unsigned threads,
                        std::uint64_t additions, const CountModulo& count_modulo)
{
    const Moduli moduli = *moduli_for_bound(count_log2_bound(sorted_kinds, amount));
    const auto values = moduli.values;
    std::vector<std::uint32_t> residues(values.size());
    if (additions * values.size() < residue_additions_worth_a_thread)
        threads = 1;
    Crew crew(threads);
    auto count_one = [&](std::size_t i) {
        residues[i] = moduli.narrow ? count_modulo.template operator()<std::uint16_t>(values[i])
                                    : count_modulo.template operator()<std::uint32_t>(values[i]);
    };
    crew.share(values.size(), count_one);
    return natural_from_residues(residues, values);
}

std::uint64_t table_additions(std::span<const std::int32_t> sorted_kinds, std::int32_t amount)
{
    std::uint64_t additions = 0;
    for (std::int32_t value : sorted_kinds)
        additions += static_cast<std::uint64_t>(amount) + 1 - value;
    return additions;
}

} // namespace

Cost count_by_halving_modulo_primes_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount)
{
    const ResidueHalvingSteps steps = residue_halving_steps(sorted_kinds, amount);
    return cost_for_moduli(sorted_kinds, amount, steps.additions, steps.longest);
}

Natural count_by_halving_modulo_primes(std::span<const std::int32_t> sorted_kinds, std::int32_t amount,
                                       unsigned threads)
{
    const ResidueHalvingSteps steps = residue_halving_steps(sorted_kinds, amount);
    const auto count_modulo = [&]<typename Residue>(std::uint32_t modulus) {
        ResidueSeries<Residue> one(modulus);
        one.resize(1);
        one.set(0, 1);
        return halving_modulo_prime(std::move(one), sorted_kinds, amount, steps.longest);
    };
    return count_by_moduli(sorted_kinds, amount, threads, steps.additions, count_modulo);
}

Cost count_by_table_modulo_primes_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount)
{
    return cost_for_moduli(sorted_kinds, amount, table_additions(sorted_kinds, amount),
                           static_cast<std::uint64_t>(amount) + 1);
}

Natural count_by_table_modulo_primes(std::span<const std::int32_t> sorted_kinds, std::int32_t amount, unsigned threads)
{
    const std::uint64_t additions = table_additions(sorted_kinds, amount);
    return count_by_moduli(sorted_kinds, amount, threads, additions, [&]<typename Residue>(std::uint32_t modulus) {
        return ResidueSeries<Residue>::counts(modulus, sorted_kinds, static_cast<std::size_t>(amount) + 1)[amount];
    });
}

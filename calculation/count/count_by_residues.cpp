#include "calculation/count/count_by_residues.h"

#include "calculation/count/count_width.h"
#include "calculation/count/halving_steps.h"
#include "calculation/common/crew.h"
#include "calculation/count/prime_moduli.h"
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

// Sums the residue additions of one modulus's halving steps, and their longest series.
struct CostVisitor {
    std::uint64_t additions = 0;
    std::uint64_t length = 1;
    std::uint64_t longest = 1;

    void start(std::size_t) {}
    void widen(std::size_t) {}
    void reserve(std::uint64_t) {}
    void multiply(std::uint64_t e, std::uint64_t new_length)
    {
        length = new_length;
        longest = std::max(longest, length);
        additions += length - std::min(e, length);
    }
    void halve(unsigned, std::uint64_t new_length)
    {
        additions += new_length;
        length = new_length;
    }
    void extend(std::uint64_t new_length)
    {
        length = new_length;
        longest = std::max(longest, length);
    }
    void divide(std::uint64_t e) { additions += length - e; }
    void finish(std::uint64_t) {}
};

// Gathers the factors of one halving, to multiply by all of them in one sweep.
template <typename Residue>
struct CountVisitor {
    ResidueSeries<Residue> numerator;
    std::vector<typename ResidueSeries<Residue>::Factor> factors{};
    std::uint32_t answer = 0;

    void start(std::size_t)
    {
        numerator.resize(1);
        numerator.set(0, 1);
    }
    void widen(std::size_t) {}
    void reserve(std::uint64_t) {}
    void multiply(std::uint64_t e, std::uint64_t new_length)
    {
        factors.push_back({static_cast<std::size_t>(e), static_cast<std::size_t>(new_length)});
    }
    void halve(unsigned parity, std::uint64_t)
    {
        numerator.multiply_by_one_plus_each(factors);
        factors.clear();
        numerator.keep_every_other(parity);
    }
    void extend(std::uint64_t new_length) { numerator.resize(new_length); }
    void divide(std::uint64_t e) { numerator.divide_by_one_minus(e); }
    void finish(std::uint64_t index) { answer = numerator[index]; }
};

// Below this many additions in all, starting a thread costs more than it saves.
constexpr std::uint64_t additions_worth_a_thread = std::uint64_t{1} << 20;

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
    if (additions * values.size() < additions_worth_a_thread)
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
    CostVisitor visitor;
    walk_halving_steps(sorted_kinds, amount, visitor);
    return cost_for_moduli(sorted_kinds, amount, visitor.additions, visitor.longest);
}

Natural count_by_halving_modulo_primes(std::span<const std::int32_t> sorted_kinds, std::int32_t amount,
                                       unsigned threads)
{
    CostVisitor steps;
    walk_halving_steps(sorted_kinds, amount, steps);
    const auto count_modulo = [&]<typename Residue>(std::uint32_t modulus) {
        CountVisitor<Residue> visitor{ResidueSeries<Residue>(modulus)};
        visitor.numerator.reserve(steps.longest);
        walk_halving_steps(sorted_kinds, amount, visitor);
        return visitor.answer;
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
        ResidueSeries<Residue> ways(modulus);
        ways.resize(static_cast<std::size_t>(amount) + 1);
        ways.set(0, 1);
        for (std::int32_t value : sorted_kinds)
            ways.divide_by_one_minus(value);
        return ways[amount];
    });
}

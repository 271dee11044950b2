#include "calculation/count/residue_series.h"
#include "calculation/common/processor_has_avx2.h"

#include <algorithm>
#include <type_traits>

namespace {

// sum[i] = (sum[i] + addend[i]) mod prime, as sum[i] - (prime - addend[i]),
// which lies between -prime and prime, and prime added back if negative: all
// within signed lanes of the residues' width, whose compare and shift SSE2 has.
template <typename Residue>
[[gnu::always_inline]] inline void add_residues(Residue* __restrict sum, const Residue* __restrict addend,
                                                std::size_t count, Residue prime)
{
    using Lane = std::make_signed_t<Residue>;
    const auto p = static_cast<Lane>(prime);
    for (std::size_t i = 0; i < count; ++i) {
        const auto d =
            static_cast<Lane>(static_cast<Lane>(sum[i]) - static_cast<Lane>(p - static_cast<Lane>(addend[i])));
        sum[i] = static_cast<Residue>(d + (d < 0 ? p : 0));
    }
}

// difference[i] = (difference[i] - subtrahend[i]) mod prime, the same way.
template <typename Residue>
[[gnu::always_inline]] inline void subtract_residues(Residue* __restrict difference,
                                                     const Residue* __restrict subtrahend, std::size_t count,
                                                     Residue prime)
{
    using Lane = std::make_signed_t<Residue>;
    const auto p = static_cast<Lane>(prime);
    for (std::size_t i = 0; i < count; ++i) {
        const auto d = static_cast<Lane>(static_cast<Lane>(difference[i]) - static_cast<Lane>(subtrahend[i]));
        difference[i] = static_cast<Residue>(d + (d < 0 ? p : 0));
    }
}

// to[j] = from[2 j] for j < count.
template <typename Residue>
void take_every_other(Residue* __restrict to, const Residue* __restrict from, std::size_t count)
{
    for (std::size_t j = 0; j < count; ++j)
        to[j] = from[2 * j];
}

template <typename Residue>
using AddResidues = void (*)(Residue*, const Residue*, std::size_t, Residue);

template <typename Residue>
void add_residues_baseline(Residue* sum, const Residue* addend, std::size_t count, Residue prime)
{
    add_residues(sum, addend, count, prime);
}

template <typename Residue>
void subtract_residues_baseline(Residue* difference, const Residue* subtrahend, std::size_t count, Residue prime)
{
    subtract_residues(difference, subtrahend, count, prime);
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TAUSCHMATIK_PICKS_AVX2 1
// The same loop compiled for AVX2, chosen here once.
template <typename Residue>
[[gnu::target("avx2")]] void add_residues_avx2(Residue* sum, const Residue* addend, std::size_t count, Residue prime)
{
    add_residues(sum, addend, count, prime);
}

template <typename Residue>
[[gnu::target("avx2")]] void subtract_residues_avx2(Residue* difference, const Residue* subtrahend, std::size_t count,
                                                    Residue prime)
{
    subtract_residues(difference, subtrahend, count, prime);
}
#endif

template <typename Residue>
struct VectorUnit {
    AddResidues<Residue> add;
    AddResidues<Residue> subtract;
    const char* name;
};

template <typename Residue>
const VectorUnit<Residue>& vector_unit()
{
    static const VectorUnit<Residue> unit = [] {
#ifdef TAUSCHMATIK_PICKS_AVX2
        if (processor_has_avx2())
            return VectorUnit<Residue>{add_residues_avx2<Residue>, subtract_residues_avx2<Residue>, "AVX2"};
#if defined(__SSE2__)
        return VectorUnit<Residue>{add_residues_baseline<Residue>, subtract_residues_baseline<Residue>, "SSE2"};
#endif
#endif
        return VectorUnit<Residue>{add_residues_baseline<Residue>, subtract_residues_baseline<Residue>, "none"};
    }();
    return unit;
}

// Runs shorter than this go through a copy or a plain loop.
constexpr std::size_t short_run = 1024;

} // namespace

const char* residue_vector_unit()
{
    return vector_unit<std::uint32_t>().name;
}

template <typename Residue>
void ResidueSeries<Residue>::add_downward(std::size_t low, std::size_t high, std::size_t e, std::size_t fresh)
{
    Residue* r = residues_.data();
    if (high > fresh) {
        // Sources below `fresh`: a product's length grows by at most e.
        const std::size_t from = std::max(low, fresh);
        std::copy(r + from - e, r + high - e, r + from);
        high = from;
    }
    const AddResidues<Residue> add = vector_unit<Residue>().add;
    // Each x^i takes the old x^(i-e), in runs of at most e whose sources lie
    // below them and are still old; shorter steps copy the sources first.
    if (e >= short_run) {
        while (high > low) {
            const std::size_t count = std::min(e, high - low);
            high -= count;
            add(r + high, r + high - e, count, prime_);
        }
        return;
    }
    Residue sources[short_run];
    while (high > low) {
        const std::size_t count = std::min(short_run, high - low);
        high -= count;
        std::copy_n(r + high - e, count, sources);
        add(r + high, sources, count, prime_);
    }
}

template <typename Residue>
void ResidueSeries<Residue>::multiply_by_one_plus_each(std::span<const Factor> factors)
{
    if (factors.empty())
        return;
    // Cut off first: a product's length is at least the length before it.
    resize(std::min(length(), factors.front().length));
    // Pass j finds its coefficients from fresh[j] on unwritten: those below
    // its exponent are zero, the others take x^(i-e) without adding.
    const std::size_t passes = factors.size();
    std::vector<std::size_t> fresh(passes);
    fresh[0] = length();
    for (std::size_t j = 1; j < passes; ++j)
        fresh[j] = std::max(fresh[j - 1], factors[j - 1].length);
    residues_.resize(std::max(fresh.back(), factors.back().length));
    for (std::size_t j = 0; j < passes; ++j) {
        const std::size_t zeros_end = std::min(factors[j].exponent, factors[j].length);
        if (fresh[j] < zeros_end)
            std::fill(residues_.begin() + fresh[j], residues_.begin() + zeros_end, 0);
    }
    // One downward pass per factor, x^i taking x^(i-e) for e <= i < its length.
    // The passes run side by side, a block at a time: pass j follows pass j-1
    // at the distance e_j, so what it reads was written a moment ago and is
    // still in the cache, instead of each pass streaming the whole series.
    constexpr std::size_t block = 8192;
    std::vector<std::size_t> done(passes); // pass j has finished every x^i, i >= done[j]
    for (std::size_t j = 0; j < passes; ++j)
        done[j] = std::max(factors[j].length, factors[j].exponent);
    const auto advance = [&](std::size_t j, std::size_t low) {
        if (low < done[j]) {
            add_downward(low, done[j], factors[j].exponent, fresh[j]);
            done[j] = low;
        }
    };
    for (std::size_t leader = 0; leader < passes;) {
        const std::size_t e = factors[leader].exponent;
        advance(leader, std::max(e, done[leader] > block ? done[leader] - block : 0));
        // A pass may reach x^i once the pass before it is done with x^(i-e).
        for (std::size_t j = leader + 1; j < passes; ++j)
            advance(j, done[j - 1] + factors[j].exponent);
        while (leader < passes && done[leader] <= factors[leader].exponent)
            ++leader;
    }
    resize(factors.back().length);
}

template <typename Residue>
void ResidueSeries<Residue>::divide_by_one_minus(std::size_t e)
{
    Residue* r = residues_.data();
    const std::size_t length = residues_.size();
    // Upward, each x^i taking the new x^(i-e): a run of e at a time, complete
    // before the next one reads it; a plain loop for short steps.
    if (e < short_run / 16) {
        for (std::size_t i = e; i < length; ++i)
            add_residues(r + i, r + i - e, 1, prime_);
        return;
    }
    const AddResidues<Residue> add = vector_unit<Residue>().add;
    for (std::size_t low = e; low < length; low += e)
        add(r + low, r + low - e, std::min(e, length - low), prime_);
}

template <typename Residue>
void ResidueSeries<Residue>::multiply_by_one_minus(std::size_t e)
{
    Residue* r = residues_.data();
    // Downward, each x^i taking the old x^(i-e), in runs of at most e whose
    // sources lie below them and are still old; a plain loop for short steps.
    if (e < short_run / 16) {
        for (std::size_t i = residues_.size(); i-- > e;)
            subtract_residues(r + i, r + i - e, 1, prime_);
        return;
    }
    const AddResidues<Residue> subtract = vector_unit<Residue>().subtract;
    for (std::size_t high = residues_.size(); high > e;) {
        const std::size_t count = std::min(e, high - e);
        high -= count;
        subtract(r + high, r + high - e, count, prime_);
    }
}

template <typename Residue>
void ResidueSeries<Residue>::keep_every_other(unsigned parity)
{
    const std::size_t length = residues_.size() > parity ? (residues_.size() - parity + 1) / 2 : 0;
    Residue* r = residues_.data();
    // In place, in runs that end where their sources begin, so that the loop
    // vectorises: the run from j0 reads from 2 j0 + parity on.
    std::size_t j = 0;
    if (parity == 0 && length > 0)
        j = 1; // x^0 stays where it is
    while (j < length) {
        const std::size_t end = std::min(length, 2 * j + parity);
        take_every_other(r + j, r + 2 * j + parity, end - j);
        j = end;
    }
    resize(length);
}

template class ResidueSeries<std::uint16_t>;
template class ResidueSeries<std::uint32_t>;

#include "calculation/search/close_values.h"

#include "calculation/common/inverse_modulo.h"
#include "calculation/common/processor_has_avx2.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace {

constexpr std::uint32_t unreachable = std::uint32_t{1} << 30;
constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();
constexpr std::size_t cell_limit = (std::size_t{64} << 20) / sizeof(std::uint32_t);
// A try at a residue (two divisions and a look-up) against a cell of the
// table: measured as about this many of its word operations.
constexpr std::uint64_t word_operations_per_try = 8;
// Cells filled at once: they must all lie beyond the smallest step back.
constexpr std::int64_t widest_block = 256;

namespace baseline {
#include "calculation/search/close_values_cells.inc"
} // namespace baseline

// The same loop compiled for AVX2 (eight unsigned minima at once, where the
// baseline has no unsigned minimum), chosen where the processor has it.
#if defined(__GNUC__) && !defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
#define TAUSCHMATIK_CELLS_ON_AVX2 1
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
#include "calculation/search/close_values_cells.inc"
} // namespace avx2
#pragma GCC pop_options
#endif

void least_steps_back(const std::uint32_t* block_start, const std::vector<std::int64_t>& steps, std::int64_t block,
                      std::uint32_t* least)
{
#ifdef TAUSCHMATIK_CELLS_ON_AVX2
    static const bool avx2 = processor_has_avx2();
    if (avx2)
        return avx2::least_steps_back(block_start, steps, block, least);
#endif
    baseline::least_steps_back(block_start, steps, block, least);
}

// h(e), the fewest steps that sum to e, from a table that holds it up to
// where h(e + period) = h(e) + 1 holds for good.
class FewestSteps {
public:
    static std::optional<FewestSteps> fill(const std::vector<std::int64_t>& steps, StepBudget& budget)
    {
        FewestSteps h;
        const std::int64_t period = h.period_ = steps.back();
        const std::int64_t block = std::min(steps.front(), widest_block);
        // Cell period + e holds h(e); the period cells before 0 are unreachable.
        std::vector<std::uint32_t>& cells = h.cells_;
        if (static_cast<std::uint64_t>(period) + block >= cell_limit)
            return std::nullopt;
        cells.reserve(cell_limit); // only what is filled takes memory
        cells.assign(static_cast<std::size_t>(period) + 1, unreachable);
        cells.back() = 0;
        std::int64_t agreeing = 0; // cells in a row with h(e) = h(e - period) + 1
        std::uint32_t least[widest_block];
        for (std::int64_t e = 1;; e += block) {
            if (cells.size() + static_cast<std::size_t>(block) > cell_limit ||
                !budget.spend(static_cast<std::uint64_t>(block) * steps.size()))
                return std::nullopt;
            const std::size_t first = cells.size();
            cells.resize(first + static_cast<std::size_t>(block));
            least_steps_back(cells.data() + first, steps, block, least);
            for (std::int64_t t = 0; t < block; ++t) {
                const std::size_t cell = first + static_cast<std::size_t>(t);
                cells[cell] = std::min(least[t] + 1, unreachable);
                const bool agrees = e + t >= period && cells[cell] == std::min(cells[cell - period] + 1, unreachable);
                agreeing = agrees ? agreeing + 1 : 0;
                if (agreeing == period) {
                    // h(y + period) = h(y) + 1 for every y of a whole period,
                    // and by induction on y for every y beyond it too.
                    cells.resize(cell + 1);
                    h.periodic_from_ = e + t + 1 - 2 * period;
                    return h;
                }
            }
        }
    }

    // never where no steps sum to e.
    std::int64_t at(std::int64_t e) const
    {
        const std::int64_t known = static_cast<std::int64_t>(cells_.size()) - period_;
        std::int64_t rounds = 0;
        if (e >= known) {
            rounds = (e - periodic_from_) / period_;
            e -= rounds * period_;
        }
        const std::uint32_t cell = cells_[static_cast<std::size_t>(e + period_)];
        return cell == unreachable ? never : cell + rounds;
    }

    std::int64_t periodic_from() const { return periodic_from_; }
    std::int64_t period() const { return period_; }

private:
    std::vector<std::uint32_t> cells_;
    std::int64_t period_ = 0;
    std::int64_t periodic_from_ = 0;
};

struct Differences {
    std::vector<std::int64_t> steps; // the differences divided by their divisor, ascending
    std::int64_t divisor = 0;
};

Differences differences_of(std::span<const std::int32_t> sorted_values)
{
    Differences d;
    for (const std::int32_t v : sorted_values.subspan(1))
        d.divisor = std::gcd(d.divisor, std::int64_t{v} - sorted_values.front());
    for (const std::int32_t v : sorted_values.subspan(1))
        d.steps.push_back((std::int64_t{v} - sorted_values.front()) / d.divisor);
    return d;
}

} // namespace

Cost typical_close_values_cost(std::span<const std::int32_t> sorted_values)
{
    const std::uint64_t spread = static_cast<std::uint64_t>(sorted_values.back()) - sorted_values.front();
    const std::uint64_t k = sorted_values.size();
    return {3 * spread * (k + word_operations_per_try), 3 * spread / 2};
}

std::optional<std::int64_t> frobenius_of_close_values(std::span<const std::int32_t> sorted_values,
                                                      StepBudget& budget)
{
    const Differences d = differences_of(sorted_values);
    const std::optional<FewestSteps> h = FewestSteps::fill(d.steps, budget);
    if (!h)
        return std::nullopt;

    // The cheapest amount of residue r is c(r) * a + r, c(r) the least
    // h(x) + j over the j >= 0 with r + j a = g x, g the differences' divisor.
    const std::int64_t a = sorted_values.front(), g = d.divisor, period = h->period();
    const std::int64_t a_inverse = inverse_modulo(a % g, g);
    std::int64_t heaviest = 0;
    const auto weigh = [&](std::int64_t r) {
        std::int64_t least = never;
        for (std::int64_t j = (g - r % g) % g * a_inverse % g;; j += g) {
            if (!budget.spend(word_operations_per_try))
                return false;
            const std::int64_t x = (r + j * a) / g;
            if ((x + period - 1) / period + j >= least) // h(x) >= x / period
                break;
            if (const std::int64_t steps = h->at(x); steps != never)
                least = std::min(least, steps + j);
        }
        heaviest = std::max(heaviest, least * a + r);
        return true;
    };
    // From r = g * periodic_from on, c(r + g * period) = c(r) + 1: of those
    // residues only the last g * period below a can be the heaviest.
    const std::int64_t periodic_from = h->periodic_from(), shift = g * period;
    const std::int64_t periodic_residues = std::min(g * periodic_from, a);
    for (std::int64_t r = std::max(periodic_residues, a - shift); r < a; ++r)
        if (!weigh(r))
            return std::nullopt;
    if (!budget.spend(static_cast<std::uint64_t>(periodic_residues)))
        return std::nullopt;
    // From r to r + 1 the least j with r + j a = g x falls by a_inverse
    // (modulo g), and x by (a * a_inverse - 1) / g (rising by a where j wraps).
    const std::int64_t x_fall = (a * a_inverse - 1) / g;
    for (std::int64_t r = 0, j = 0, x = 0; r < periodic_residues; ++r) {
        if (r > 0) {
            j -= a_inverse;
            x -= x_fall;
            if (j < 0) {
                j += g;
                x += a;
            }
        }
        if (x >= periodic_from && r + shift < a)
            continue; // c(r + shift) = c(r) + 1 as well
        if (const std::int64_t steps = j == 0 ? h->at(x) : never; steps != never && steps * a + r <= heaviest)
            continue; // c(r) <= h(x)
        if (!weigh(r))
            return std::nullopt;
    }
    return heaviest - a;
}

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
// A word operation is a step back from a cell of the table (a lane of a
// vector minimum, about 0.06 ns here). Against it, measured: the rest of a
// cell's work (its check and bookkeeping), a residue passed over below the
// periodic start, and a try at a residue (two divisions and a look-up).
constexpr std::uint64_t word_operations_per_cell = 48;
constexpr std::uint64_t word_operations_per_residue = 16;
constexpr std::uint64_t word_operations_per_try = 64;
// Cells filled at once: they must all lie beyond the smallest step back.
constexpr std::int64_t widest_block = 256;

// The least of the cells a step back from each of the `block` cells from
// block_start on, every step at least `block` long, so that all of them are
// filled already.
inline void least_steps_back(const std::uint32_t* block_start, const std::vector<std::int64_t>& steps,
                             std::int64_t block, std::uint32_t* least)
{
    std::fill_n(least, block, unreachable);
    for (const std::int64_t step : steps) {
        const std::uint32_t* from = block_start - step;
        for (std::int64_t t = 0; t < block; ++t)
            least[t] = std::min(least[t], from[t]);
    }
}

using LeastStepsBack = void (*)(const std::uint32_t*, const std::vector<std::int64_t>&, std::int64_t, std::uint32_t*);

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TAUSCHMATIK_PICKS_AVX2 1
// The same loop compiled for AVX2 (eight unsigned minima at once, where the
// baseline has no unsigned minimum), chosen where the processor has it.
[[gnu::target("avx2")]] void least_steps_back_avx2(const std::uint32_t* block_start,
                                                   const std::vector<std::int64_t>& steps, std::int64_t block,
                                                   std::uint32_t* least)
{
    least_steps_back(block_start, steps, block, least);
}
#endif

LeastStepsBack fastest_least_steps_back()
{
#ifdef TAUSCHMATIK_PICKS_AVX2
    if (processor_has_avx2())
        return least_steps_back_avx2;
#endif
    return least_steps_back;
}

// h(e), the fewest steps that sum to e, filled until h(e + period) = h(e) + 1
// holds for good. Either every cell is kept, or only a window sliding along
// (the last two periods, in the cache for spreads up to about 10^5) with, of
// the cells it leaves behind, the largest value and a bit for each offset no
// steps sum to: enough where the smallest value is large, with a 32nd of the
// memory.
class FewestSteps {
public:
    enum class Keep { all, window };

    // `length`: the cells to make room for at once, where known from a pass before.
    static std::optional<FewestSteps> fill(const std::vector<std::int64_t>& steps, Keep keep, std::int64_t length,
                                           StepBudget& budget)
    {
        FewestSteps h;
        const std::int64_t period = h.period_ = steps.back();
        const std::int64_t block = std::min(steps.front(), widest_block);
        const auto held = [&](std::int64_t cells) { return static_cast<std::uint64_t>(cells) <= cell_limit; };
        const std::int64_t window = 2 * period + std::max(2 * period, std::int64_t{1} << 12);
        if (!held(window))
            return std::nullopt;
        // Cell i holds h(first_ + i); the period cells before 0 are unreachable.
        std::vector<std::uint32_t>& cells = h.cells_;
        if (!held(length + period + block))
            return std::nullopt;
        cells.reserve(static_cast<std::size_t>(keep == Keep::window ? window : length + period + block));
        cells.assign(static_cast<std::size_t>(period) + 1, unreachable);
        cells.back() = 0;
        h.first_ = -period;
        std::int64_t agreeing = 0; // cells in a row with h(e) = h(e - period) + 1
        std::uint32_t least[widest_block];
        static const LeastStepsBack least_steps_back_fastest = fastest_least_steps_back();
        for (std::int64_t e = 1;; e += block) {
            if (!budget.spend(static_cast<std::uint64_t>(block) * (steps.size() + word_operations_per_cell)))
                return std::nullopt;
            if (std::ssize(cells) + block > window && keep == Keep::window) {
                const std::int64_t dropped = std::ssize(cells) - 2 * period;
                std::copy(cells.end() - 2 * period, cells.end(), cells.begin());
                cells.resize(static_cast<std::size_t>(2 * period));
                h.first_ += dropped;
            }
            if (!held(std::ssize(cells) + block))
                return std::nullopt;
            const std::size_t first = cells.size();
            cells.resize(first + static_cast<std::size_t>(block));
            least_steps_back_fastest(cells.data() + first, steps, block, least);
            for (std::int64_t t = 0; t < block; ++t) {
                const std::size_t cell = first + static_cast<std::size_t>(t);
                const std::uint32_t steps_to = cells[cell] = std::min(least[t] + 1, unreachable);
                if (steps_to == unreachable)
                    h.mark_unreached(e + t);
                else
                    h.most_ = std::max(h.most_, steps_to);
                const bool agrees = e + t >= period && steps_to == std::min(cells[cell - period] + 1, unreachable);
                agreeing = agrees ? agreeing + 1 : 0;
                if (agreeing == period) {
                    // h(y + period) = h(y) + 1 for every y of a whole period,
                    // and by induction on y for every y beyond it too.
                    cells.resize(cell + 1);
                    h.periodic_from_ = e + t + 1 - 2 * period;
                    h.all_kept_ = h.first_ == -period;
                    return h;
                }
            }
        }
    }

    // Exact from the periodic start on, where all cells are kept, and where
    // no steps sum to e (never); else, below the start, at least h(e).
    std::int64_t at_most(std::int64_t e) const
    {
        std::int64_t rounds = 0;
        if (e >= periodic_from_) {
            rounds = (e - periodic_from_) / period_;
            e -= rounds * period_;
        } else if (!all_kept_) {
            return unreached(e) ? never : most_;
        }
        const std::uint32_t cell = cells_[static_cast<std::size_t>(e - first_)];
        return cell == unreachable ? never : cell + rounds;
    }

    bool all_kept() const { return all_kept_; }
    std::int64_t periodic_from() const { return periodic_from_; }
    std::int64_t period() const { return period_; }
    // The cells filled, all kept or not.
    std::int64_t length() const { return first_ + std::ssize(cells_); }

private:
    std::vector<std::uint32_t> cells_;
    std::int64_t first_ = 0;
    std::int64_t period_ = 0;
    std::int64_t periodic_from_ = 0;
    bool all_kept_ = false;
    std::uint32_t most_ = 0;
    std::vector<std::uint64_t> unreached_; // a bit for each offset no steps sum to

    void mark_unreached(std::int64_t e)
    {
        const auto word = static_cast<std::size_t>(e >> 6);
        if (word >= unreached_.size())
            unreached_.resize(word + 1);
        unreached_[word] |= std::uint64_t{1} << (e & 63);
    }
    bool unreached(std::int64_t e) const
    {
        const auto word = static_cast<std::size_t>(e >> 6);
        return word < unreached_.size() && (unreached_[word] >> (e & 63) & 1) != 0;
    }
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

// The largest c(r) * a + r over the residues r of a, from the table h: of
// the residues from g * periodic_from on, c(r + g * period) = c(r) + 1, so
// that only the last g * period below a can be the heaviest; below, those
// whose c(r) can't exceed the heaviest found are passed over. nullopt once
// the budget is spent, or where a residue needs a cell that only a table
// keeping all cells holds.
std::optional<std::int64_t> heaviest_cheapest_amount(std::int64_t a, std::int64_t g, const FewestSteps& h,
                                                     StepBudget& budget)
{
    // The cheapest amount of residue r is c(r) * a + r, c(r) the least
    // h(x) + j over the j >= 0 with r + j a = g x.
    const std::int64_t period = h.period(), periodic_from = h.periodic_from(), shift = g * period;
    const std::int64_t a_inverse = inverse_modulo(a % g, g);
    if (!h.all_kept() && a / g < periodic_from)
        return std::nullopt; // the j >= 1 reach below the window
    std::int64_t heaviest = 0;
    // With j from j0, the least that fits r, x runs from (r + j0 a) / g: in the
    // window or beyond it, or, for j0 = 0 below the window, at one the steps can't sum to.
    const auto weigh = [&](std::int64_t r, std::int64_t j0) {
        std::int64_t least = never;
        for (std::int64_t j = j0;; j += g) {
            if (!budget.spend(word_operations_per_try))
                return false;
            const std::int64_t x = (r + j * a) / g;
            if ((x + period - 1) / period + j >= least) // h(x) >= x / period
                break;
            if (const std::int64_t steps = h.at_most(x); steps != never)
                least = std::min(least, steps + j);
        }
        heaviest = std::max(heaviest, least * a + r);
        return true;
    };
    const std::int64_t periodic_residues = std::min(g * periodic_from, a);
    for (std::int64_t r = std::max(periodic_residues, a - shift); r < a; ++r)
        if (!weigh(r, (g - r % g) % g * a_inverse % g))
            return std::nullopt;
    if (!budget.spend(static_cast<std::uint64_t>(periodic_residues) * word_operations_per_residue))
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
        const std::int64_t bound = j == 0 ? h.at_most(x) : never;
        if (bound != never && bound * a + r <= heaviest)
            continue; // c(r) <= h(x) <= bound
        if (bound != never && !h.all_kept())
            return std::nullopt; // h(x) itself is needed
        if (!weigh(r, j))
            return std::nullopt;
    }
    return heaviest;
}

} // namespace

Cost typical_close_values_cost(std::span<const std::int32_t> sorted_values)
{
    const std::uint64_t spread = static_cast<std::uint64_t>(sorted_values.back()) - sorted_values.front();
    const std::uint64_t k = sorted_values.size();
    // The table turned periodic after 70 to 140 times the spread on random
    // lists of 6 to 100 values with spreads of 10^4 to 10^5.
    constexpr std::uint64_t typical_length = 100;
    return {typical_length * spread * (k + word_operations_per_cell + word_operations_per_residue), spread / 2};
}

std::optional<std::int64_t> frobenius_of_close_values(std::span<const std::int32_t> sorted_values, StepBudget& budget)
{
    const Differences d = differences_of(sorted_values);
    const std::int64_t a = sorted_values.front();
    // In a window first; where that doesn't suffice, the whole table again.
    const std::optional<FewestSteps> window = FewestSteps::fill(d.steps, FewestSteps::Keep::window, 0, budget);
    if (!window)
        return std::nullopt;
    if (const std::optional<std::int64_t> heaviest = heaviest_cheapest_amount(a, d.divisor, *window, budget))
        return *heaviest - a;
    if (window->all_kept() || budget.left() == 0)
        return std::nullopt;
    const std::optional<FewestSteps> all = FewestSteps::fill(d.steps, FewestSteps::Keep::all, window->length(), budget);
    if (!all)
        return std::nullopt;
    const std::optional<std::int64_t> heaviest = heaviest_cheapest_amount(a, d.divisor, *all, budget);
    return heaviest ? std::optional(*heaviest - a) : std::nullopt;
}

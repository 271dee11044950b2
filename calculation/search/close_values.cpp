#include "calculation/search/close_values.h"

#include "calculation/common/inverse_modulo.h"
#include "calculation/common/processor_has_avx2.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <vector>

namespace {

constexpr std::uint32_t unreachable = std::uint32_t{1} << 30;
constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();
// Half the memory bound: the table is all the method holds, beside a word a
// residue of the spread.
constexpr std::size_t cell_limit = (std::size_t{128} << 20) / sizeof(std::uint32_t);
// A word operation is a step back from a cell of the table (a lane of a
// vector minimum, about 0.06 ns here). Against it, measured: the rest of a
// cell's work, a step of the shortest paths over the residues of the largest
// step, a residue passed over below the periodic start, and a try at a
// residue (two divisions and a look-up).
constexpr std::uint64_t word_operations_per_cell = 48;
constexpr std::uint64_t word_operations_per_path_step = 32;
constexpr std::uint64_t word_operations_per_residue = 16;
constexpr std::uint64_t word_operations_per_try = 64;
// Cells filled at once: they must all lie beyond the steps back taken for
// all of them together. Steps shorter than `near_steps` are taken cell by
// cell after those, so that one or two differences of 1 or 2 (values crowded
// at one end) don't cut every block down to a cell or two.
constexpr std::int64_t widest_block = 256;
constexpr std::int64_t near_steps = 16;
// The periods of the table filled first where the smallest value lies beyond
// its periodic start: enough for the bound on the rest.
constexpr std::int64_t first_periods = 4;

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

// The fewest of the other steps to each residue modulo the largest step D,
// by Round Robin over the D residues: where `excess` is the least
// sum(D - step) over the sums of that residue, and `count` the fewest steps
// among those sums, a sum e of residue rho takes at least (e + excess) / D
// steps; exactly that many from start(rho) = count * D - excess on (those
// steps, and D for the rest), and more below it. Both are kept in one key,
// excess << count_bits | count: a path visits each residue once at most, so
// count < D <= 2^count_bits and excess < D^2.
class ResiduePaths {
public:
    static std::optional<ResiduePaths> of(const std::vector<std::int64_t>& steps, StepBudget& budget)
    {
        const std::int64_t period = steps.back();
        if (period > std::int64_t{1} << count_bits ||
            !budget.spend(static_cast<std::uint64_t>(period) * steps.size() * word_operations_per_path_step))
            return std::nullopt;
        ResiduePaths paths;
        paths.period_ = period;
        paths.keys_.assign(static_cast<std::size_t>(period), unreached_key);
        paths.keys_[0] = 0;
        for (const std::int64_t step : std::span(steps).first(steps.size() - 1))
            paths.relax(step);
        for (std::int64_t rho = 0; rho < period; ++rho)
            paths.latest_start_ = std::max(paths.latest_start_, paths.start(rho));
        return paths;
    }

    std::int64_t period() const { return period_; }
    std::int64_t start(std::int64_t rho) const
    {
        const std::uint64_t key = keys_[static_cast<std::size_t>(rho)];
        return static_cast<std::int64_t>(key & count_mask) * period_ - static_cast<std::int64_t>(key >> count_bits);
    }
    // From here on every sum takes exactly (e + excess) / D steps.
    std::int64_t latest_start() const { return latest_start_; }
    // The fewest steps that sum to e, where e is at or beyond its residue's start.
    std::int64_t beyond_start(std::int64_t e) const
    {
        return (e + static_cast<std::int64_t>(keys_[static_cast<std::size_t>(e % period_)] >> count_bits)) / period_;
    }

private:
    static constexpr int count_bits = 20;
    static constexpr std::uint64_t count_mask = (std::uint64_t{1} << count_bits) - 1;
    static constexpr std::uint64_t unreached_key = std::uint64_t{1} << 63; // a step added stays above every key

    std::int64_t period_ = 0;
    std::int64_t latest_start_ = 0;
    std::vector<std::uint64_t> keys_; // by residue

    // Each cycle of rho -> rho + step once around, from its cheapest residue,
    // which the step can't make cheaper. All of the residues are reached in
    // the end, the steps having no common divisor.
    void relax(std::int64_t step)
    {
        const auto n = static_cast<std::size_t>(period_), stride = static_cast<std::size_t>(step);
        const std::size_t cycles = std::gcd(stride, n), length = n / cycles;
        const std::uint64_t add = static_cast<std::uint64_t>(period_ - step) << count_bits | 1;
        std::uint64_t* keys = keys_.data();
        const auto next = [&](std::size_t rho) { return rho + stride < n ? rho + stride : rho + stride - n; };
        for (std::size_t first = 0; first < cycles; ++first) {
            // Residue 0, the sum of no steps, is the cheapest of all.
            std::size_t cheapest = first;
            for (std::size_t rho = next(first), i = 1; first > 0 && i < length; ++i, rho = next(rho))
                cheapest = keys[rho] < keys[cheapest] ? rho : cheapest;
            std::uint64_t key = keys[cheapest];
            for (std::size_t rho = next(cheapest), i = 1; i < length; ++i, rho = next(rho))
                keys[rho] = key = std::min(keys[rho], key + add);
        }
    }
};

// h(e), the fewest steps that sum to e: from the paths where e is at or
// beyond its residue's start, else from a table of the first cells, which
// holds every e below the latest start, or, where asked for fewer, at least
// those and on to the first period whose every sum the steps reach.
class FewestSteps {
public:
    static std::optional<FewestSteps> fill(const std::vector<std::int64_t>& steps, ResiduePaths paths,
                                           std::int64_t cells, StepBudget& budget)
    {
        FewestSteps h{std::move(paths)};
        const std::int64_t period = h.paths_.period(), latest_start = h.paths_.latest_start();
        // Cell i holds h(i - period); the period cells before 0 are unreachable.
        h.cells_.assign(static_cast<std::size_t>(period) + 1, unreachable);
        h.cells_.back() = 0;
        if (!h.extend(steps, std::min(cells, latest_start), budget))
            return std::nullopt;
        while (h.length() < latest_start &&
               std::find(h.cells_.end() - period, h.cells_.end(), unreachable) != h.cells_.end())
            if (!h.extend(steps, std::min(h.length() + period, latest_start), budget))
                return std::nullopt;
        return h;
    }

    std::int64_t period() const { return paths_.period(); }
    // From here on h(e + period) = h(e) + 1.
    std::int64_t periodic_from() const { return paths_.latest_start(); }
    bool all_kept() const { return length() >= periodic_from(); }
    std::int64_t length() const { return std::ssize(cells_) - period(); }

    // h(e), never where no steps sum to e; nullopt where the table doesn't
    // reach e and e lies below its residue's start.
    std::optional<std::int64_t> exactly(std::int64_t e) const
    {
        if (e < length()) {
            const std::uint32_t cell = cells_[static_cast<std::size_t>(e + period())];
            return cell == unreachable ? never : cell;
        }
        if (e >= paths_.start(e % period()))
            return paths_.beyond_start(e);
        return std::nullopt;
    }

    // At least h(e) beyond the table, and one more a period further: h(y) +
    // (e - y) / period for y in the last period of the table (a step of
    // `period` to each); never where no steps sum to that y.
    std::int64_t beyond_table(std::int64_t e) const
    {
        const std::int64_t last = length() - period();
        const std::int64_t y = last + (e - last) % period();
        const std::int64_t from = *exactly(y);
        return from == never ? never : from + (e - y) / period();
    }

private:
    explicit FewestSteps(ResiduePaths paths)
        : paths_(std::move(paths))
    {
    }

    // Fills the cells up to `cells`, in blocks that all lie beyond the smallest step back.
    bool extend(const std::vector<std::int64_t>& steps, std::int64_t cells, StepBudget& budget)
    {
        const std::int64_t from = length(), period = this->period();
        if (cells <= from)
            return true;
        if (static_cast<std::uint64_t>(cells + period) > cell_limit ||
            !budget.spend(static_cast<std::uint64_t>(cells - from) * (steps.size() + word_operations_per_cell)))
            return false;
        cells_.resize(static_cast<std::size_t>(cells + period));
        const auto far_from = std::lower_bound(steps.begin(), steps.end(), near_steps);
        const std::vector<std::int64_t> near(steps.begin(), far_from), far(far_from, steps.end());
        const std::int64_t block = far.empty() ? widest_block : std::min(far.front(), widest_block);
        std::uint32_t least[widest_block];
        static const LeastStepsBack least_steps_back_fastest = fastest_least_steps_back();
        for (std::int64_t e = from; e < cells; e += block) {
            std::uint32_t* first = cells_.data() + period + e;
            const std::int64_t count = std::min(block, cells - e);
            least_steps_back_fastest(first, far, count, least);
            for (std::int64_t t = 0; t < count; ++t) {
                std::uint32_t fewest = least[t];
                for (const std::int64_t step : near)
                    fewest = std::min(fewest, first[t - step]);
                first[t] = std::min(fewest + 1, unreachable);
            }
        }
        return true;
    }

    ResiduePaths paths_;
    std::vector<std::uint32_t> cells_;
};

struct Differences {
    std::vector<std::int64_t> steps; // the differences divided by their divisor, ascending
    std::int64_t divisor = 0;
};

// The values' differences from the smallest up, or from the largest down.
enum class Side { above_smallest, below_largest };

Differences differences_of(std::span<const std::int32_t> sorted_values, Side side)
{
    const bool up = side == Side::above_smallest;
    const std::int64_t base = up ? sorted_values.front() : sorted_values.back();
    const auto others = up ? sorted_values.subspan(1) : sorted_values.first(sorted_values.size() - 1);
    Differences d;
    for (const std::int32_t v : others)
        d.divisor = std::gcd(d.divisor, std::int64_t{v} - base);
    for (const std::int32_t v : others)
        d.steps.push_back(std::abs(std::int64_t{v} - base) / d.divisor);
    if (!up)
        std::reverse(d.steps.begin(), d.steps.end());
    return d;
}

// The largest c(r) * a + r over the residues r of a: of the residues from
// g * periodic_from on, c(r + g * period) = c(r) + 1, so that only the last
// g * period below a can be the heaviest; below, those whose c(r) can't
// exceed the heaviest found are passed over. Where the table holds only its
// first periods, a >= g * periodic_from, so that j >= 1 reaches beyond the
// start: of the residues below it only the multiples of g (j = 0) remain, and
// those beyond the table are weighed by the bound of each residue modulo the
// period at once. nullopt once the budget is spent, or where a residue needs
// a cell beyond the table.
std::optional<std::int64_t> heaviest_cheapest_amount(std::int64_t a, std::int64_t g, const FewestSteps& h,
                                                     StepBudget& budget)
{
    // The cheapest amount of residue r is c(r) * a + r, c(r) the least
    // h(x) + j over the j >= 0 with r + j a = g x.
    const std::int64_t period = h.period(), periodic_from = h.periodic_from(), shift = g * period;
    const std::int64_t a_inverse = inverse_modulo(a % g, g);
    if (!h.all_kept() && a / g < periodic_from)
        return std::nullopt; // the j >= 1 reach below the start
    std::int64_t heaviest = 0;
    // With j from j0, the least that fits r, x runs from (r + j0 a) / g.
    const auto weigh = [&](std::int64_t r, std::int64_t j0) {
        std::int64_t least = never;
        for (std::int64_t j = j0;; j += g) {
            if (!budget.spend(word_operations_per_try))
                return false;
            const std::int64_t x = (r + j * a) / g;
            if ((x + period - 1) / period + j >= least) // h(x) >= x / period
                break;
            const std::optional<std::int64_t> steps = h.exactly(x);
            if (!steps)
                return false;
            if (*steps != never)
                least = std::min(least, *steps + j);
        }
        heaviest = std::max(heaviest, least * a + r);
        return true;
    };
    const auto least_j = [&](std::int64_t r) { return (g - r % g) % g * a_inverse % g; };
    const std::int64_t periodic_residues = std::min(g * periodic_from, a);
    for (std::int64_t r = std::max(periodic_residues, a - shift); r < a; ++r)
        if (!weigh(r, least_j(r)))
            return std::nullopt;
    if (!h.all_kept()) {
        // Near a, r + shift >= a; below, c(r) <= h(r / g).
        for (std::int64_t r = std::max<std::int64_t>(0, a - shift); r < periodic_residues; ++r)
            if (!weigh(r, least_j(r)))
                return std::nullopt;
        const std::int64_t below = std::min(periodic_residues, a - shift);
        const std::int64_t in_table = std::min((below + g - 1) / g, h.length());
        if (!budget.spend(static_cast<std::uint64_t>(in_table + period) * word_operations_per_residue))
            return std::nullopt;
        for (std::int64_t x = 0; x < in_table; ++x) {
            const std::int64_t steps = *h.exactly(x);
            if ((steps == never || steps * a + g * x > heaviest) && !weigh(g * x, 0))
                return std::nullopt;
        }
        // Beyond the table, the bound and x rise with x in each residue
        // modulo the period: its largest x below `below` / g bounds them all.
        for (std::int64_t x = std::max(in_table, (below + g - 1) / g - period); g * x < below; ++x) {
            const std::int64_t steps = h.beyond_table(x);
            if (steps == never || steps * a + g * x > heaviest)
                return std::nullopt;
        }
        return heaviest;
    }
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
        const std::int64_t bound = j == 0 ? *h.exactly(x) : never;
        if (bound != never && bound * a + r <= heaviest)
            continue; // c(r) <= h(x) <= bound
        if (!weigh(r, j))
            return std::nullopt;
    }
    return heaviest;
}

// The largest cheapest amount, counted down from the largest value A: with
// the values A - g u (u = 0 for A), s coins whose u sum to U pay s A - g U,
// so the cheapest amount of the residue of -g U0 modulo A is the least
// tau(U) A - g U over U = U0 + j A, j >= 0, tau(U) the fewest u that sum to
// U. As tau(U) >= U / P, each try is bounded below by a bound that rises with
// j. From the periodic start on, tau lies on its line, the try of j = 0 is
// the least, and from U0 to U0 + P the amount rises by A - g P, the smallest
// value: so only the last P residues below A can be the heaviest there, and
// those below the start are weighed where their first try could beat the
// heaviest found. The table must reach the start; nullopt once the budget
// is spent.
std::optional<std::int64_t> heaviest_cheapest_amount_from_above(std::int64_t largest, std::int64_t g,
                                                                const FewestSteps& tau, StepBudget& budget)
{
    const std::int64_t period = tau.period(), periodic_from = tau.periodic_from();
    // tau(U) A - g U, never where no u sum to U or it passes 64 bits.
    const auto amount = [&](std::int64_t steps, std::int64_t u) {
        std::int64_t paid, taken;
        if (steps == never || __builtin_mul_overflow(steps, largest, &paid) || __builtin_mul_overflow(g, u, &taken))
            return never;
        return paid - taken;
    };
    std::int64_t heaviest = 0;
    const auto weigh = [&](std::int64_t u0) {
        std::int64_t least = never;
        for (std::int64_t u = u0;; u += largest) {
            if (!budget.spend(word_operations_per_try))
                return false;
            if (amount((u + period - 1) / period, u) >= least)
                break;
            const std::optional<std::int64_t> steps = tau.exactly(u);
            if (!steps)
                return false;
            least = std::min(least, amount(*steps, u));
        }
        heaviest = std::max(heaviest, least);
        return least != never;
    };
    const std::int64_t below = std::min(periodic_from, largest);
    if (!budget.spend(static_cast<std::uint64_t>(below) * word_operations_per_residue))
        return std::nullopt;
    for (std::int64_t u0 = std::max(periodic_from, largest - period); u0 < largest; ++u0)
        if (!weigh(u0))
            return std::nullopt;
    for (std::int64_t u0 = 0; u0 < below; ++u0)
        if (amount(*tau.exactly(u0), u0) > heaviest && !weigh(u0))
            return std::nullopt;
    return heaviest;
}

} // namespace

Cost typical_close_values_cost(std::span<const std::int32_t> sorted_values)
{
    const std::uint64_t spread = static_cast<std::uint64_t>(sorted_values.back()) - sorted_values.front();
    const std::uint64_t k = sorted_values.size();
    // The shortest paths over the residues of the spread, the table, and the
    // residues near a. Random lists of k values within 10^5 took a table of
    // 90 spreads for 6 values, 11 for 20, 5 to 7 for 40 to 100.
    const std::uint64_t table_periods = first_periods + 512 / k;
    return {spread *
                (k * word_operations_per_path_step + table_periods * (k + word_operations_per_cell) +
                 word_operations_per_try),
            spread / 2};
}

std::optional<std::int64_t> frobenius_of_close_values(std::span<const std::int32_t> sorted_values, StepBudget& budget)
{
    const Differences d = differences_of(sorted_values, Side::above_smallest);
    const std::int64_t a = sorted_values.front();
    std::optional<ResiduePaths> paths = ResiduePaths::of(d.steps, budget);
    if (!paths)
        return std::nullopt;
    // The first periods where a lies beyond the start; where that doesn't
    // suffice, or a lies below it, the whole table up to the start.
    const std::int64_t period = d.steps.back();
    if (a / d.divisor >= paths->latest_start()) {
        const std::optional<FewestSteps> first = FewestSteps::fill(d.steps, *paths, first_periods * period, budget);
        if (!first)
            return std::nullopt;
        if (const std::optional<std::int64_t> heaviest = heaviest_cheapest_amount(a, d.divisor, *first, budget))
            return *heaviest - a;
        if (first->all_kept() || budget.left() == 0)
            return std::nullopt;
    }
    // The whole table up to the start, of the differences from the largest
    // value down where theirs comes sooner: values crowded at the top, whose
    // differences from the smallest include the spread less one and less two,
    // turn periodic late from below and early from above.
    const Differences down = differences_of(sorted_values, Side::below_largest);
    std::optional<ResiduePaths> paths_down = ResiduePaths::of(down.steps, budget);
    if (!paths_down)
        return std::nullopt;
    const std::int64_t largest = sorted_values.back();
    if (paths_down->latest_start() < paths->latest_start()) {
        const std::optional<FewestSteps> all = FewestSteps::fill(down.steps, std::move(*paths_down), never, budget);
        if (!all)
            return std::nullopt;
        const std::optional<std::int64_t> heaviest =
            heaviest_cheapest_amount_from_above(largest, down.divisor, *all, budget);
        return heaviest ? std::optional(*heaviest - largest) : std::nullopt;
    }
    const std::optional<FewestSteps> all = FewestSteps::fill(d.steps, std::move(*paths), never, budget);
    if (!all)
        return std::nullopt;
    const std::optional<std::int64_t> heaviest = heaviest_cheapest_amount(a, d.divisor, *all, budget);
    return heaviest ? std::optional(*heaviest - a) : std::nullopt;
}

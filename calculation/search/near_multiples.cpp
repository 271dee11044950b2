#include "calculation/search/near_multiples.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>
#include <vector>

namespace {

constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();
constexpr std::size_t cell_limit = (std::size_t{32} << 20) / sizeof(std::int64_t);
// A way put on a heap spends this many steps, a way taken off one the number
// of steps tried from it: so the heaps, too, stay within the memory that the
// budget allows.
constexpr std::uint64_t steps_per_way_put = 4;

std::int64_t magnitude(std::int64_t x)
{
    return x < 0 ? -x : x;
}

struct Step {
    std::int64_t offset;   // over the common divisor, never 0
    std::int64_t multiple; // of the smallest value
};

struct Offsets {
    std::int64_t divisor = 0; // g
    std::int64_t widest = 0;  // the largest offset's magnitude, over g
    std::vector<Step> steps;
};

// Values that are multiples of the smallest add nothing and are left out.
Offsets offsets_of(std::span<const std::int32_t> sorted_values)
{
    const std::int64_t a = sorted_values.front();
    Offsets o;
    for (const std::int64_t v : sorted_values.subspan(1)) {
        const std::int64_t multiple = (v + a / 2) / a;
        const std::int64_t offset = v - multiple * a;
        if (offset != 0) {
            o.steps.push_back({offset, multiple});
            o.divisor = std::gcd(o.divisor, offset);
        }
    }
    for (Step& s : o.steps) {
        s.offset /= o.divisor;
        o.widest = std::max(o.widest, magnitude(s.offset));
    }
    return o;
}

std::int64_t times(std::int64_t x, std::int64_t y)
{
    std::int64_t product;
    return __builtin_mul_overflow(x, y, &product) ? never : product;
}

std::int64_t plus(std::int64_t x, std::int64_t y)
{
    std::int64_t sum;
    return x == never || y == never || __builtin_add_overflow(x, y, &sum) ? never : sum;
}

// The offsets of one sign, turned positive: for E of that sign and |E| >=
// from, h(E) = (least[|E| mod p] + q |E|) / p.
struct Side {
    int sign = 1;
    std::int64_t p = 0, q = 0;
    std::vector<std::int64_t> least;
    std::int64_t from = 0;
    std::int64_t most = 0; // of least

    // Where the side has no step at all, p stays 0.
    bool exists() const { return p != 0; }

    std::int64_t fewest(std::int64_t magnitude) const
    {
        const std::int64_t weighed = plus(least[static_cast<std::size_t>(magnitude % p)], times(q, magnitude));
        return weighed == never ? never : weighed / p;
    }

    // h(E) >= q |E| / p for every E of this sign.
    std::int64_t fewest_at_least(std::int64_t magnitude) const
    {
        const std::int64_t scaled = times(q, magnitude);
        return scaled == never ? never : (scaled + p - 1) / p;
    }

    // h(E) <= (most + q |E|) / p from `from` on.
    std::int64_t fewest_at_most(std::int64_t magnitude) const
    {
        const std::int64_t weighed = plus(most, times(q, magnitude));
        return weighed == never ? never : weighed / p;
    }
};

// The side of `sign` by shortest paths over the classes modulo p, every step
// of either sign taken; false once the budget is spent.
bool fill_side(const std::vector<Step>& steps, Side& side, StepBudget& budget)
{
    for (const Step& s : steps) {
        const std::int64_t offset = side.sign * s.offset;
        // The largest offset per multiple, the shortest of those on a tie.
        if (offset > 0 &&
            (!side.exists() || offset * side.q > side.p * s.multiple ||
             (offset * side.q == side.p * s.multiple && offset < side.p))) {
            side.p = offset;
            side.q = s.multiple;
        }
    }
    if (!side.exists())
        return true;
    const auto p = static_cast<std::size_t>(side.p);
    if (p > cell_limit || !budget.spend(p))
        return false;
    side.least.assign(p, never);
    std::vector<std::int64_t> reached(p, 0); // the offset of the path found
    using Entry = std::pair<std::int64_t, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    side.least[0] = 0;
    open.emplace(0, 0);
    while (!open.empty()) {
        const auto [weight, at] = open.top();
        open.pop();
        if (weight != side.least[at])
            continue;
        std::uint64_t put = 0;
        for (const Step& s : steps) {
            const std::int64_t offset = side.sign * s.offset;
            const auto to =
                static_cast<std::size_t>(((static_cast<std::int64_t>(at) + offset) % side.p + side.p) % side.p);
            const std::int64_t further = weight + s.multiple * side.p - side.q * offset;
            if (further < side.least[to]) {
                side.least[to] = further;
                reached[to] = reached[at] + offset;
                open.emplace(further, to);
                ++put;
            }
        }
        if (!budget.spend(steps.size() + steps_per_way_put * put))
            return false;
    }
    side.from = std::max<std::int64_t>(0, *std::max_element(reached.begin(), reached.end()));
    side.most = *std::max_element(side.least.begin(), side.least.end());
    return true;
}

// h over [-L, R] by shortest paths from 0 that stay within D of that range:
// the steps of any way to an offset in it can be ordered to stay there.
struct Middle {
    std::int64_t lowest = 0; // -L - D
    std::vector<std::int64_t> fewest;
};

bool fill_middle(const std::vector<Step>& steps, std::int64_t below, std::int64_t above, std::int64_t widest,
                 Middle& middle, StepBudget& budget)
{
    middle.lowest = -below - widest;
    const auto cells = static_cast<std::uint64_t>(below + above + 2 * widest + 1);
    if (cells > cell_limit || !budget.spend(cells))
        return false;
    middle.fewest.assign(cells, never);
    using Entry = std::pair<std::int64_t, std::int64_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    middle.fewest[static_cast<std::size_t>(-middle.lowest)] = 0;
    open.emplace(0, -middle.lowest);
    while (!open.empty()) {
        const auto [weight, at] = open.top();
        open.pop();
        if (weight != middle.fewest[static_cast<std::size_t>(at)])
            continue;
        std::uint64_t put = 0;
        for (const Step& s : steps) {
            const std::int64_t to = at + s.offset;
            if (to < 0 || to >= static_cast<std::int64_t>(cells))
                continue;
            const std::int64_t further = weight + s.multiple;
            if (further < middle.fewest[static_cast<std::size_t>(to)]) {
                middle.fewest[static_cast<std::size_t>(to)] = further;
                open.emplace(further, to);
                ++put;
            }
        }
        if (!budget.spend(steps.size() + steps_per_way_put * put))
            return false;
    }
    return true;
}

class CheapestAmounts {
public:
    CheapestAmounts(std::int64_t a, std::int64_t divisor, Side above, Side below, Middle middle)
        : a_(a)
        , g_(divisor)
        , above_(std::move(above))
        , below_(std::move(below))
        , middle_(std::move(middle))
    {
    }

    std::int64_t first_above() const { return above_.from + 1; }
    std::int64_t first_below() const { return -below_.from - 1; }

    // f(E) = a h(E) + g E, never where no coins have offset sum E.
    std::int64_t amount(std::int64_t e) const
    {
        std::int64_t h;
        if (e >= first_above())
            h = above_.exists() ? above_.fewest(e) : never;
        else if (e <= first_below())
            h = below_.exists() ? below_.fewest(-e) : never;
        else
            h = middle_.fewest[static_cast<std::size_t>(e - middle_.lowest)];
        return h == never ? never : plus(times(a_, h), g_ * e);
    }

    // A lower bound of f(E), rising with |E|.
    std::int64_t amount_at_least(std::int64_t e) const
    {
        if (e == 0)
            return 0;
        const Side& side = e > 0 ? above_ : below_;
        return side.exists() ? plus(times(a_, side.fewest_at_least(magnitude(e))), g_ * e) : never;
    }

    // Upper bounds of f(c) and f(c - a) for classes c with c > R and
    // c - a < -L: the first rises with c, the second falls.
    std::int64_t from_above_at_most(std::int64_t c) const
    {
        return above_.exists() ? plus(times(a_, above_.fewest_at_most(c)), g_ * c) : never;
    }
    std::int64_t from_below_at_most(std::int64_t c) const
    {
        return below_.exists() ? plus(times(a_, below_.fewest_at_most(a_ - c)), g_ * (c - a_)) : never;
    }

    // The least f(E) over E = c modulo a, trying E outwards from c and c - a
    // until the lower bound passes the least found.
    std::optional<std::int64_t> cheapest(std::int64_t c, StepBudget& budget) const
    {
        std::int64_t least = never;
        for (const std::int64_t direction : {a_, -a_}) {
            for (std::int64_t e = direction > 0 ? c : c - a_; amount_at_least(e) < least; e += direction) {
                if (!budget.spend(1))
                    return std::nullopt;
                least = std::min(least, amount(e));
            }
        }
        return least;
    }

private:
    std::int64_t a_, g_;
    Side above_, below_;
    Middle middle_;
};

// The largest cheapest amount over the classes c in [from, to].
bool weigh(const CheapestAmounts& amounts, std::int64_t from, std::int64_t to, std::int64_t& heaviest,
           StepBudget& budget)
{
    for (std::int64_t c = from; c <= to; ++c) {
        const std::optional<std::int64_t> cheapest = amounts.cheapest(c, budget);
        if (!cheapest)
            return false;
        heaviest = std::max(heaviest, *cheapest);
    }
    return true;
}

} // namespace

Cost typical_near_multiples_cost(std::span<const std::int32_t> sorted_values)
{
    const Offsets o = offsets_of(sorted_values);
    // Measured on near multiples of 10^7 to 2^31 with offsets up to D = 10^2
    // to 2 * 10^3: 12 to 50 (k + 2) D steps for k values, the table mostly a
    // few dozen times D long; so a typical list takes this many.
    constexpr std::uint64_t steps_per_value_and_offset = 32;
    const auto k = static_cast<std::uint64_t>(o.steps.size()) + 1;
    const auto d = static_cast<std::uint64_t>(o.widest);
    const std::uint64_t steps = steps_per_value_and_offset * (k + 2) * d + 1024;
    return {steps * word_operations_per_near_multiples_step, steps_per_value_and_offset * d};
}

std::optional<std::int64_t> frobenius_of_near_multiples(std::span<const std::int32_t> sorted_values, StepBudget& budget)
{
    const std::int64_t a = sorted_values.front();
    const Offsets o = offsets_of(sorted_values);
    Side above, below;
    below.sign = -1;
    Middle middle;
    if (!fill_side(o.steps, above, budget) || !fill_side(o.steps, below, budget) ||
        !fill_middle(o.steps, below.from, above.from, o.widest, middle, budget))
        return std::nullopt;
    const CheapestAmounts amounts(a, o.divisor, std::move(above), std::move(below), std::move(middle));

    // Classes next to 0 and next to a, one by one.
    std::int64_t heaviest = 0;
    const std::int64_t low = std::min(a, amounts.first_above());
    const std::int64_t high = std::max(low, a + amounts.first_below() + 1);
    if (!weigh(amounts, 0, low - 1, heaviest, budget) || !weigh(amounts, high, a - 1, heaviest, budget))
        return std::nullopt;
    if (low >= high)
        return heaviest - a;

    // Between them, a window about the class where the bounds from above and
    // from below meet, widened until the bounds rule out the classes beyond.
    std::int64_t first = low, last = high - 1;
    while (first < last) {
        const std::int64_t mid = first + (last - first) / 2;
        if (amounts.from_above_at_most(mid) >= amounts.from_below_at_most(mid))
            last = mid;
        else
            first = mid + 1;
    }
    const std::int64_t meet = first;
    std::int64_t from = meet, to = meet - 1; // weighed so far
    for (std::int64_t width = 64;; width *= 2) {
        const std::int64_t new_from = std::max(low, meet - width), new_to = std::min(high - 1, meet + width);
        if (!weigh(amounts, new_from, from - 1, heaviest, budget) || !weigh(amounts, to + 1, new_to, heaviest, budget))
            return std::nullopt;
        from = new_from;
        to = new_to;
        const bool below_done = from == low || amounts.from_above_at_most(from - 1) <= heaviest;
        const bool above_done = to == high - 1 || amounts.from_below_at_most(to + 1) <= heaviest;
        if (below_done && above_done)
            return heaviest - a;
    }
}

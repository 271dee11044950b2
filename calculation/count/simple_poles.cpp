#include "calculation/count/simple_poles.h"

#include "calculation/common/inverse_modulo.h"
#include "calculation/common/processor_has_avx2.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

using Residue = std::uint32_t;

// Residues below a prime p < 2^31: a sum of two, or a difference wrapped
// around, stays below 2^32, and the smaller of it and it less p (wrapped
// around too) is the residue: three vector steps with AVX2's unsigned minimum.
[[gnu::always_inline]] inline Residue add(Residue a, Residue b, Residue p)
{
    const Residue sum = a + b;
    return std::min(sum, sum - p);
}

[[gnu::always_inline]] inline Residue subtract(Residue a, Residue b, Residue p)
{
    const Residue difference = a - b;
    return std::min(difference, difference + p);
}

Residue multiply(std::uint64_t a, std::uint64_t b, Residue p)
{
    return static_cast<Residue>(a % p * (b % p) % p);
}

// Multiplication by a fixed residue w without a division (Shoup): with
// w' = floor(w 2^32 / p), a w - floor(a w' / 2^32) p lies in [0, 2p).
class TimesConstant {
public:
    TimesConstant(std::uint64_t w, Residue p)
        : w_(static_cast<Residue>(w % p))
        , shoup_(static_cast<Residue>((std::uint64_t{w_} << 32) / p))
        , p_(p)
    {
    }
    Residue operator()(Residue a) const
    {
        const auto quotient = static_cast<Residue>((std::uint64_t{a} * shoup_) >> 32);
        const Residue r = a * w_ - quotient * p_;
        return std::min(r, r - p_);
    }

private:
    Residue w_, shoup_, p_;
};

// Sums by cycle, where there are several, are gathered by t mod `span`, a
// multiple of their number at least this long, so that the runs between two
// wraps of the index are long.
constexpr std::uint64_t least_span = 256;

// Steps below this take the element-by-element pass.
constexpr std::uint64_t short_step = 16;

// The step a kind divides out by in the period's ring, at most half the
// period: 1 - x^-s = -x^-s (1 - x^s), so a step beyond half divides as its
// complement (the result turned by it and negated).
struct Step {
    std::uint64_t step;
    bool complement;
};

Step step_for(std::int32_t kind, std::uint64_t period)
{
    const std::uint64_t step = static_cast<std::uint64_t>(kind) % period;
    return 2 * step > period ? Step{period - step, true} : Step{step, false};
}

// Whether the pass for a step after the one before goes element by element.
bool by_element(std::uint64_t step, std::uint64_t before)
{
    return std::min(step, before) < short_step;
}

std::uint64_t span_for(std::uint64_t cycles, std::uint64_t limit)
{
    return std::min(limit, cycles * ((least_span + cycles - 1) / cycles));
}

// values[j mod cycles] for j < span.
std::vector<Residue> repeated(const std::vector<Residue>& values, std::uint64_t span)
{
    std::vector<Residue> pattern(span);
    for (std::uint64_t j = 0, c = 0; j < span; ++j) {
        pattern[j] = values[c];
        if (++c == values.size())
            c = 0;
    }
    return pattern;
}

// Sums gathered by j < span folded into their cycles, j mod cycles, modulo p.
std::vector<Residue> folded(std::span<const Residue> by_span, std::uint64_t cycles, Residue p)
{
    std::vector<std::uint64_t> sums(cycles, 0);
    for (std::uint64_t j = 0, c = 0; j < by_span.size(); ++j) {
        sums[c] += by_span[j];
        if (++c == cycles)
            c = 0;
    }
    std::vector<Residue> residues(cycles);
    for (std::uint64_t c = 0; c < cycles; ++c)
        residues[c] = by_span.size() == cycles ? static_cast<Residue>(sums[c]) : static_cast<Residue>(sums[c] % p);
    return residues;
}

// to[l - low] = pattern[l mod span] - from[l] for low <= l < high.
[[gnu::always_inline]] inline void subtract_from_pattern(Residue* to, const Residue* from, std::uint64_t low,
                                                         std::uint64_t high, const std::vector<Residue>& pattern,
                                                         Residue p)
{
    const std::uint64_t span = pattern.size();
    for (std::uint64_t l = low; l < high;) {
        const std::uint64_t j = l % span;
        const std::uint64_t count = std::min(high - l, span - j);
        Residue* __restrict out = to + (l - low);
        const Residue* __restrict in = from + l;
        const Residue* __restrict minuend = pattern.data() + j;
        for (std::uint64_t i = 0; i < count; ++i)
            out[i] = subtract(minuend[i], in[i], p);
        l += count;
    }
}

// The sums of x[l], l < high, by cycle l mod cycles (span a multiple of cycles).
[[gnu::always_inline]] inline std::vector<Residue> sums_by_cycle(const Residue* x, std::uint64_t high,
                                                                 std::uint64_t cycles, std::uint64_t span, Residue p)
{
    std::vector<Residue> by_span(span, 0);
    for (std::uint64_t l = 0; l < high; l += span) {
        const std::uint64_t count = std::min(high - l, span);
        const Residue* __restrict in = x + l;
        Residue* __restrict sums = by_span.data();
        for (std::uint64_t i = 0; i < count; ++i)
            sums[i] = add(sums[i], in[i], p);
    }
    return folded(by_span, cycles, p);
}

// One run of the sweep: y = series + wrap - row finishes the factor before,
// series = y + back (the new factor's own value one step back) starts the
// next; summed by cycle, the output always and the input where there are
// several cycles (on one, the factor before leaves it summing to 0).
template <bool has_back, bool one_cycle>
[[gnu::always_inline]] inline void sweep_run(Residue* __restrict series, const Residue* __restrict back,
                                             const Residue* __restrict wrap, const Residue* __restrict row,
                                             Residue* __restrict input_sums, Residue* __restrict output_sums,
                                             std::size_t count, Residue p)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Residue y = subtract(add(series[i], wrap[i], p), row[i], p);
        Residue next = y;
        if constexpr (has_back)
            next = add(y, back[i], p);
        if constexpr (!one_cycle)
            input_sums[i] = add(input_sums[i], y, p);
        output_sums[i] = add(output_sums[i], next, p);
        series[i] = next;
    }
}

// x[t] += x[t - s] for s <= t < m, upward in runs of at most s.
[[gnu::always_inline]] inline void add_along(Residue* x, std::size_t m, std::size_t s, Residue p)
{
    for (std::size_t low = s; low < m; low += s) {
        Residue* __restrict to = x + low;
        const Residue* __restrict from = x + low - s;
        const std::size_t count = std::min(s, m - low);
        for (std::size_t i = 0; i < count; ++i)
            to[i] = add(to[i], from[i], p);
    }
}

// Some x with x[t] - x[(t - s) mod m] = f[t] for every t, f given in x and
// summing to 0 over every cycle of t -> t + s. An upward sweep solves it but
// for one unknown per run of the sweep, and those s unknowns satisfy an
// equation of the same kind with the step m mod s. A step above m / 2 is
// turned into m - s first, so each level is at most half the one before:
// `scratch` needs m residues, and there are fewer than 64 levels.
[[gnu::always_inline]] inline void solve_difference(Residue* x, std::size_t m, std::size_t s, Residue* scratch,
                                                    Residue p)
{
    struct Level {
        Residue* x;
        std::size_t m, s;
    };
    Level levels[64];
    std::size_t depth = 0;
    for (;;) {
        if (s == 0) {
            std::fill(x, x + m, Residue{0});
            break;
        }
        if (2 * s > m) {
            // x[u] - x[u - (m - s)] = -f[u - (m - s)]
            std::rotate(x, x + s, x + m);
            for (std::size_t t = 0; t < m; ++t)
                x[t] = subtract(0, x[t], p);
            s = m - s;
        }
        add_along(x, m, s, p);
        // The run from l ends at l + m - s, rounded down to its last
        // element; the next level's unknown d_l, added to that run, then
        // has d_(l + m mod s) - d_l equal to minus that end's value.
        const std::size_t wrap_step = m % s;
        Residue* const d = scratch;
        scratch += s;
        for (std::size_t l = 0; l < wrap_step; ++l)
            d[l] = subtract(0, x[l + m - wrap_step], p);
        for (std::size_t l = wrap_step; l < s; ++l)
            d[l] = subtract(0, x[l - wrap_step + m - s], p);
        levels[depth++] = {x, m, s};
        x = d;
        m = s;
        s = wrap_step;
    }
    while (depth > 0) {
        // x holds the next level's unknowns, one for each run of this one.
        const Level level = levels[--depth];
        for (std::size_t low = 0; low < level.m; low += level.s) {
            Residue* __restrict to = level.x + low;
            const Residue* __restrict from = x;
            const std::size_t count = std::min(level.s, level.m - low);
            for (std::size_t i = 0; i < count; ++i)
                to[i] = add(to[i], from[i], p);
        }
        x = level.x;
    }
}

} // namespace

// The computation, inlined into one function per vector unit.
struct SimplePoleSweeps {
    SimplePoles& poles;
    std::vector<Residue, TableAllocator<Residue>> scratch{};

    // One pass dividing out 1 - x^step: finishes the factor before it and
    // sweeps the new one upward. Runs shorter than a few vectors, where either
    // step is short, go element by element instead.
    [[gnu::always_inline]] void divide(std::uint64_t step, std::uint64_t cycles)
    {
        if (by_element(step, poles.step_)) {
            divide_element_by_element(step, cycles);
            return;
        }
        const Residue p = poles.prime_;
        const std::uint64_t period = poles.period_;
        Residue* const series = poles.swept_.data();
        const std::uint64_t old_step = poles.step_, old_cycles = poles.cycles_;
        const std::uint64_t row_span = span_for(old_cycles, old_step);
        // row[j] = (q + 1) mean[c] + level[c] in row q of the old step, for
        // c = j mod its cycles.
        const std::vector<Residue> mean = repeated(poles.mean_, row_span);
        std::vector<Residue> row = repeated(poles.level_, row_span);
        for (std::uint64_t j = 0; j < row_span; ++j)
            row[j] = add(row[j], mean[j], p);
        const bool one_cycle = cycles == 1;
        const std::uint64_t sum_span = span_for(cycles, period);
        std::vector<Residue> input_sums(sum_span), output_sums(sum_span);
        for (std::uint64_t row_start = 0; row_start < period; row_start += old_step) {
            if (row_start > 0) {
                Residue* __restrict next = row.data();
                const std::uint64_t used = std::min(row_span, period - row_start);
                for (std::uint64_t j = 0; j < used; ++j)
                    next[j] = add(next[j], mean[j], p);
            }
            const std::uint64_t row_end = std::min(row_start + old_step, period);
            for (std::uint64_t t = row_start; t < row_end;) {
                const std::uint64_t r = t - row_start;
                std::uint64_t count = std::min(row_end - t, row_span - r % row_span);
                count = std::min(count, t < step ? step - t : step);
                count = std::min(count, sum_span - t % sum_span);
                Residue* const run = series + t;
                const Residue* const wrap = poles.wrap_.data() + r;
                const Residue* const row_part = row.data() + r % row_span;
                Residue* const ins = input_sums.data() + t % sum_span;
                Residue* const outs = output_sums.data() + t % sum_span;
                if (t < step) {
                    if (one_cycle)
                        sweep_run<false, true>(run, nullptr, wrap, row_part, ins, outs, count, p);
                    else
                        sweep_run<false, false>(run, nullptr, wrap, row_part, ins, outs, count, p);
                } else {
                    if (one_cycle)
                        sweep_run<true, true>(run, run - step, wrap, row_part, ins, outs, count, p);
                    else
                        sweep_run<true, false>(run, run - step, wrap, row_part, ins, outs, count, p);
                }
                t += count;
            }
        }
        finish(step, cycles, input_sums, output_sums);
    }

    // The same pass with the indices kept as counters: q and r of t = q
    // old_step + r, and t's new cycle.
    [[gnu::always_inline]] void divide_element_by_element(std::uint64_t step, std::uint64_t cycles)
    {
        const Residue p = poles.prime_;
        const std::uint64_t period = poles.period_;
        Residue* const series = poles.swept_.data();
        const std::uint64_t old_step = poles.step_;
        const std::vector<Residue> mean = repeated(poles.mean_, old_step);
        std::vector<Residue> row = repeated(poles.level_, old_step);
        for (std::uint64_t r = 0; r < old_step; ++r)
            row[r] = add(row[r], mean[r], p);
        // Sums in words, reduced at the end: fewer than 2^32 residues below 2^31.
        std::vector<std::uint64_t> input_words(cycles), output_words(cycles);
        std::uint64_t input = 0, output = 0; // of the current cycle, kept in registers
        for (std::uint64_t t = 0, r = 0, c = 0; t < period; ++t) {
            const Residue y = subtract(add(series[t], poles.wrap_[r], p), row[r], p);
            const Residue next = t >= step ? add(y, series[t - step], p) : y;
            input += y;
            output += next;
            series[t] = next;
            row[r] = add(row[r], mean[r], p);
            if (++r == old_step)
                r = 0;
            if (cycles > 1) {
                input_words[c] += std::exchange(input, 0);
                output_words[c] += std::exchange(output, 0);
                if (++c == cycles)
                    c = 0;
            }
        }
        input_words[0] += input;
        output_words[0] += output;
        std::vector<Residue> input_sums(cycles), output_sums(cycles);
        for (std::uint64_t c = 0; c < cycles; ++c) {
            input_sums[c] = static_cast<Residue>(input_words[c] % p);
            output_sums[c] = static_cast<Residue>(output_words[c] % p);
        }
        finish(step, cycles, input_sums, output_sums);
    }

    // The first factor divides 1: its sweep is 1 at every multiple of the step.
    [[gnu::always_inline]] void divide_one(std::uint64_t step, std::uint64_t cycles)
    {
        const std::uint64_t period = poles.period_;
        poles.swept_.assign(period, 0);
        for (std::uint64_t t = 0; t < period; t += step)
            poles.swept_[t] = 1;
        std::vector<Residue> input_sums(cycles), output_sums(cycles);
        input_sums[0] = 1;
        output_sums[0] = static_cast<Residue>((period + step - 1) / step % poles.prime_);
        finish(step, cycles, input_sums, output_sums);
    }

    // With the sweep done, the wrap: each cycle's mean of the input taken
    // out (it has no solution there), the run's unknowns from the smaller
    // equation, and the result's own mean on each cycle taken out, which
    // makes it 0 on the roots where 1 - x^step vanishes.
    [[gnu::always_inline]] void finish(std::uint64_t step, std::uint64_t cycles, std::span<const Residue> input_sums,
                                       std::span<const Residue> output_sums)
    {
        const Residue p = poles.prime_;
        const std::uint64_t period = poles.period_;
        const std::uint64_t cycle_length = period / cycles;
        const Residue inverse_length =
            static_cast<Residue>(inverse_modulo(static_cast<std::int64_t>(cycle_length % p), p));
        const std::vector<Residue> input = folded(input_sums, cycles, p), output = folded(output_sums, cycles, p);
        const TimesConstant per_element(inverse_length, p);
        auto& mean = poles.mean_;
        mean.resize(cycles);
        for (std::uint64_t c = 0; c < cycles; ++c)
            mean[c] = per_element(input[c]);
        // period = rows * step + rest: runs starting below `rest` have rows + 1 elements.
        const std::uint64_t rows = period / step, rest = period % step;
        // A run's last element is in row rows - 1 or rows, and its (q + 1) mean
        // by cycle repeats along l with the span.
        const std::uint64_t span = span_for(cycles, step);
        const TimesConstant times_rows(rows, p);
        std::vector<Residue> short_end(cycles), long_end(cycles);
        for (std::uint64_t c = 0; c < cycles; ++c) {
            short_end[c] = times_rows(mean[c]);
            long_end[c] = add(short_end[c], mean[c], p);
        }
        short_end = repeated(short_end, span);
        long_end = repeated(long_end, span);
        // The run from l ends at l + period - step; its unknown d_l
        // satisfies d_(l + rest) - d_l = -(that end's value).
        auto& wrap = poles.wrap_;
        wrap.resize(step);
        const Residue* series = poles.swept_.data() + period - step;
        subtract_from_pattern(wrap.data() + rest, series, 0, step - rest, short_end, p);
        subtract_from_pattern(wrap.data(), series, step - rest, step, long_end, p);
        scratch.resize(step);
        solve_difference(wrap.data(), step, rest, scratch.data(), p);
        // Their sums by cycle, over all runs and over the long ones, below `rest`.
        const std::vector<Residue> wrap_sums = sums_by_cycle(wrap.data(), step, cycles, span, p);
        const std::vector<Residue> long_wrap_sums = sums_by_cycle(wrap.data(), rest, cycles, span, p);
        auto& level = poles.level_;
        level.resize(cycles);
        // The sum over a cycle of (q + 1): each run of n elements adds n (n + 1)
        // / 2, and every cycle has rest / cycles runs of rows + 1 (the cycles
        // divide the step and the period, so the rest too) and the others of rows.
        const std::uint64_t long_runs = rest / cycles, short_runs = step / cycles - long_runs;
        const Residue triangles = multiply(add(multiply(long_runs, multiply(rows + 1, rows + 2, p), p),
                                               multiply(short_runs, multiply(rows, rows + 1, p), p), p),
                                           (p + 1) / 2, p);
        const TimesConstant times_triangles(triangles, p);
        for (std::uint64_t c = 0; c < cycles; ++c) {
            const Residue wraps = add(times_rows(wrap_sums[c]), long_wrap_sums[c], p);
            const Residue sum = add(subtract(output[c], times_triangles(mean[c]), p), wraps, p);
            level[c] = per_element(sum);
        }
        poles.step_ = step;
        poles.cycles_ = cycles;
    }

    [[gnu::always_inline]] void run(std::span<const std::int32_t> kinds, std::size_t own)
    {
        const std::uint64_t period = poles.period_;
        // The wrap and its scratch grow to the longest step once: growing
        // step by step would move them, page by page.
        std::uint64_t longest = 0;
        for (std::size_t j = 0; j < kinds.size(); ++j)
            longest = j == own ? longest : std::max(longest, step_for(kinds[j], period).step);
        poles.wrap_.reserve(longest);
        scratch.reserve(longest);
        bool first = true;
        for (std::size_t j = 0; j < kinds.size(); ++j) {
            if (j == own)
                continue;
            const auto [step, complement] = step_for(kinds[j], period);
            if (complement) {
                poles.turn_ = (poles.turn_ + step) % period;
                poles.negated_ = !poles.negated_;
            }
            const std::uint64_t cycles = std::gcd(period, step);
            if (first)
                divide_one(step, cycles);
            else
                divide(step, cycles);
            first = false;
        }
        scratch = {};
    }
};

namespace {

void sweeps_on_baseline(SimplePoleSweeps& sweeps, std::span<const std::int32_t> kinds, std::size_t own)
{
    sweeps.run(kinds, own);
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TAUSCHMATIK_PICKS_AVX2 1
[[gnu::target("avx2")]] void sweeps_on_avx2(SimplePoleSweeps& sweeps, std::span<const std::int32_t> kinds,
                                            std::size_t own)
{
    sweeps.run(kinds, own);
}
#endif

} // namespace

SimplePoles::SimplePoles(std::span<const std::int32_t> kinds, std::size_t own, std::uint32_t prime)
    : prime_(prime)
    , period_(static_cast<std::uint64_t>(kinds[own]))
{
    SimplePoleSweeps sweeps{*this};
#ifdef TAUSCHMATIK_PICKS_AVX2
    static const bool avx2 = processor_has_avx2();
    if (avx2) {
        sweeps_on_avx2(sweeps, kinds, own);
        return;
    }
#endif
    sweeps_on_baseline(sweeps, kinds, own);
}

std::uint32_t SimplePoles::operator()(std::uint64_t n) const
{
    const Residue p = prime_;
    const std::uint64_t t = (n % period_ + period_ - turn_) % period_;
    const std::uint64_t c = t % cycles_;
    const Residue y =
        subtract(subtract(add(swept_[t], wrap_[t % step_], p), multiply(t / step_ + 1, mean_[c], p), p), level_[c], p);
    return negated_ ? subtract(0, y, p) : y;
}

void SimplePoles::first_values(std::span<std::uint32_t> values) const
{
    const Residue p = prime_;
    // y at u = t - turn, upward from u0 and around: row by row of the step,
    // each row's (q + 1) mean + level repeating along it with the span.
    const std::uint64_t span = span_for(cycles_, step_);
    const std::vector<Residue> mean = repeated(mean_, span), level = repeated(level_, span);
    std::vector<Residue> row(span);
    const auto start_row = [&](std::uint64_t q) {
        for (std::uint64_t j = 0; j < span; ++j)
            row[j] = add(multiply(q + 1, mean[j], p), level[j], p);
    };
    std::uint64_t u = (period_ - turn_ % period_) % period_, q = u / step_;
    start_row(q);
    for (std::size_t t = 0; t < values.size();) {
        const std::uint64_t r = u - q * step_;
        const std::uint64_t count =
            std::min<std::uint64_t>({values.size() - t, step_ - r, period_ - u, span - r % span});
        for (std::uint64_t i = 0; i < count; ++i) {
            const Residue y = subtract(add(swept_[u + i], wrap_[r + i], p), row[r % span + i], p);
            values[t + i] = negated_ ? subtract(0, y, p) : y;
        }
        t += count;
        u += count;
        if (u == period_) {
            u = q = 0;
            start_row(0);
        } else if (u == (q + 1) * step_) {
            ++q;
            for (std::uint64_t j = 0; j < span; ++j)
                row[j] = add(row[j], mean[j], p);
        }
    }
}

std::uint64_t SimplePoles::work(std::span<const std::int32_t> kinds, std::size_t own)
{
    constexpr std::uint64_t element_by_element = 4, setup = 1024;
    const auto period = static_cast<std::uint64_t>(kinds[own]);
    std::uint64_t total = 0, previous = 0; // none before the first factor, whose sweep is filled in
    for (std::size_t j = 0; j < kinds.size(); ++j) {
        if (j == own)
            continue;
        const std::uint64_t step = step_for(kinds[j], period).step;
        // Each cycle of the step has its sums and its means, a few patterns long.
        const std::uint64_t cycles = std::gcd(period, step);
        const bool slow = previous != 0 && by_element(step, previous);
        total += setup + 16 * cycles + period * (slow ? element_by_element : 1);
        previous = step;
    }
    return total;
}

std::uint64_t SimplePoles::memory_residues(std::int32_t own_value)
{
    // The series, and at most half of it for the wrap and as much for its scratch.
    return 2 * static_cast<std::uint64_t>(own_value);
}

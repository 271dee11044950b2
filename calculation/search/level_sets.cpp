#include "calculation/search/level_sets.h"

#include "calculation/common/table_memory.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using Word = std::uint64_t;
constexpr Word full_word = ~Word{0};

// Fresh residues go as lists while there are at most one for this many words
// of a set, and the words still missing residues one by one once they are as
// few: a residue pushed along a value, or a word put together from its
// sources one by one, costs ten to twenty times a word of the passes.
constexpr std::size_t sparse_below = 16;
// Words a thread works out in one go: a chunk of a set and the windows of its
// sources stay in the cache while every value is shifted into it.
constexpr std::size_t chunk_words = 4096;
// Sets smaller than this are worked on one thread: starting the others would
// cost more than they save.
constexpr std::size_t fewest_words_for_threads = std::size_t{1} << 15;
constexpr std::uint64_t most_typical_quotients = std::uint64_t{1} << 16;

// A value quotient * m + shift.
struct Step {
    std::uint32_t shift;
    std::uint32_t quotient;
};

// The 64 bits of `set` from bit `first` on; bits before 0 and from the set's
// end on read as 0 through the zero word on either side of it.
Word bits_from(const Word* set, std::int64_t first)
{
    const std::int64_t word = first >> 6;
    const unsigned bit = static_cast<unsigned>(first & 63);
    return bit == 0 ? set[word] : (set[word] >> bit) | (set[word + 1] << (64 - bit));
}

// to[i] |= the 64 bits from bit i * 64 + bit of `from`, for i < count.
[[gnu::always_inline]] inline void or_shifted(Word* __restrict to, const Word* __restrict from, std::size_t count,
                                              unsigned bit)
{
    if (bit == 0) {
        for (std::size_t i = 0; i < count; ++i)
            to[i] |= from[i];
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        to[i] |= (from[i] >> bit) | (from[i + 1] << (64 - bit));
}

void or_shifted_on_baseline(Word* to, const Word* from, std::size_t count, unsigned bit)
{
    or_shifted(to, from, count, bit);
}

#if defined(__GNUC__) && !defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
#define TAUSCHMATIK_LEVEL_SETS_ON_AVX2 1
[[gnu::target("avx2")]] void or_shifted_on_avx2(Word* to, const Word* from, std::size_t count, unsigned bit)
{
    or_shifted(to, from, count, bit);
}
#endif

using OrShifted = void (*)(Word*, const Word*, std::size_t, unsigned);

OrShifted or_shifted_on([[maybe_unused]] SweepUnit unit)
{
#ifdef TAUSCHMATIK_LEVEL_SETS_ON_AVX2
    if (unit == SweepUnit::avx2 && fastest_sweep_unit() == SweepUnit::avx2)
        return or_shifted_on_avx2;
#endif
    return or_shifted_on_baseline;
}

std::vector<Step> steps_of(std::span<const std::int32_t> sorted_values)
{
    const auto m = static_cast<std::uint32_t>(sorted_values.front());
    std::vector<Step> steps;
    for (const std::int32_t value : sorted_values.subspan(1)) {
        const auto v = static_cast<std::uint32_t>(value);
        if (v % m != 0) // a multiple of m pays nothing that m doesn't
            steps.push_back({.shift = v % m, .quotient = v / m});
    }
    return steps;
}

// The most quotients a step spans: the largest value's quotient by m, plus
// one where it wraps round.
std::uint64_t widest_step(const std::vector<Step>& steps)
{
    std::uint64_t widest = 1;
    for (const Step& step : steps)
        widest = std::max<std::uint64_t>(widest, std::uint64_t{step.quotient} + 1);
    return widest;
}

std::size_t words_for(std::uint64_t m)
{
    return static_cast<std::size_t>((m + 63) / 64);
}

// Sets for the quotients t - w to t, w the largest quotient a step takes
// (that of the largest value, plus one where it wraps), each of m bits with
// a zero word on either side, and how many residues each holds.
class LevelRing {
public:
    LevelRing(std::uint64_t m, std::size_t levels)
        : words_(words_for(m))
        , levels_(levels)
        , sets_(allocate_table<Word>(levels * (words_ + 2)))
        , counts_(levels, 0)
    {
        std::memset(sets_.get(), 0, levels * (words_ + 2) * sizeof(Word));
    }

    std::size_t words() const { return words_; }
    Word* set(std::uint64_t t) const { return sets_.get() + static_cast<std::size_t>(t % levels_) * (words_ + 2) + 1; }
    std::uint64_t& count(std::uint64_t t) { return counts_[static_cast<std::size_t>(t % levels_)]; }

private:
    std::size_t words_;
    std::size_t levels_;
    Table<Word> sets_;
    std::vector<std::uint64_t> counts_;
};

class LevelSets {
public:
    LevelSets(std::span<const std::int32_t> sorted_values, std::size_t threads, SweepUnit unit)
        : m_(static_cast<std::uint32_t>(sorted_values.front()))
        , steps_(steps_of(sorted_values))
        , widest_(widest_step(steps_))
        , ring_(m_, widest_ + 1)
        , fresh_(widest_ + 1)
        , or_shifted_(or_shifted_on(unit))
        , open_words_((ring_.words() + chunk_words - 1) / chunk_words, chunk_words)
        , chunk_counts_(open_words_.size())
        , crew_(ring_.words() >= fewest_words_for_threads ? threads : 1)
    {
        const std::size_t spare = m_ % 64;
        last_word_ = spare == 0 ? full_word : (Word{1} << spare) - 1;
    }

    std::optional<std::int64_t> answer(StepBudget& budget)
    {
        ring_.set(0)[0] = 1;
        ring_.count(0) = 1;
        fresh_[0] = {0};
        bool sparse = true;
        for (std::uint64_t t = 1;; ++t) {
            if (ring_.count(t - 1) == m_)
                return static_cast<std::int64_t>(t - 1) * m_ + largest_fresh(t - 1) - m_;
            if (t > widest_ && ring_.count(t - 1) == ring_.count(t - 1 - widest_))
                return std::nullopt; // nothing new for as many quotients as a step spans: a common divisor
            sparse = sparse && fresh_list(t - 1).size() < longest_list();
            if (!(sparse ? push_fresh(t, budget) : shift_words(t, budget)) || !may_finish(t, budget))
                return std::nullopt;
        }
    }

private:
    std::vector<std::uint32_t>& fresh_list(std::uint64_t t)
    {
        return fresh_[static_cast<std::size_t>(t % fresh_.size())];
    }

    // A list that reaches this length is cut off there, and the sets from then
    // on are shifted word by word.
    std::size_t longest_list() const { return ring_.words() / sparse_below; }

    bool is_full(std::size_t word, Word bits) const
    {
        return bits == (word + 1 == ring_.words() ? last_word_ : full_word);
    }

    // S_t from the lists of residues new to the sets it draws on.
    bool push_fresh(std::uint64_t t, StepBudget& budget)
    {
        std::size_t pushes = 0;
        for (const Step& step : steps_) {
            if (t >= step.quotient)
                pushes += fresh_list(t - step.quotient).size();
            if (t > step.quotient)
                pushes += fresh_list(t - step.quotient - 1).size();
        }
        if (!budget.spend(ring_.words() + pushes))
            return false;
        Word* set = ring_.set(t);
        std::memcpy(set, ring_.set(t - 1), ring_.words() * sizeof(Word));
        std::vector<std::uint32_t> fresh = std::move(fresh_list(t)); // that of a quotient no longer drawn on
        fresh.clear();
        std::uint64_t reached = 0;
        const auto reach = [&](std::uint32_t residue) {
            Word& word = set[residue / 64];
            const Word bit = Word{1} << (residue % 64);
            if ((word & bit) == 0) {
                word |= bit;
                ++reached;
                if (fresh.size() < longest_list())
                    fresh.push_back(residue);
            }
        };
        for (const Step& step : steps_) {
            if (t >= step.quotient)
                for (const std::uint32_t from : fresh_list(t - step.quotient))
                    if (from < m_ - step.shift)
                        reach(from + step.shift);
            if (t > step.quotient)
                for (const std::uint32_t from : fresh_list(t - step.quotient - 1))
                    if (from >= m_ - step.shift)
                        reach(from - (m_ - step.shift));
        }
        ring_.count(t) = ring_.count(t - 1) + reached;
        fresh_list(t) = std::move(fresh);
        return true;
    }

    // Whether the sets, less than half full, could still fill within the
    // budget, were they to keep growing by the factor of the last `widest_`
    // quotients: on random lists that factor only falls while the passes
    // still take all words, so this doesn't stop one that would finish; where
    // the values' shifts fill the residues a class at a time, it stops once
    // that shows instead of at the budget's end.
    bool may_finish(std::uint64_t t, const StepBudget& budget)
    {
        if (t <= widest_ || ring_.count(t) >= m_ / 2)
            return true;
        const std::uint64_t now = ring_.count(t), before = ring_.count(t - widest_);
        const std::uint64_t pass = ring_.words() * (steps_.size() + 1);
        std::uint64_t spent = 0;
        for (std::uint64_t count = now; count < m_; count = std::max(count + 1, count * now / before)) {
            spent += widest_ * pass;
            if (spent > budget.left())
                return false;
        }
        return true;
    }

    std::size_t chunk_size(std::size_t chunk) const
    {
        return std::min(chunk_words, ring_.words() - chunk * chunk_words);
    }

    bool word_by_word(std::size_t chunk) const { return open_words_[chunk] * sparse_below <= chunk_size(chunk); }

    // S_t chunk by chunk: each value's sources shifted into all of a chunk's
    // words, or into only those that S_{t-1} leaves open where they are few.
    bool shift_words(std::uint64_t t, StepBudget& budget)
    {
        const std::size_t words = ring_.words();
        const std::size_t chunks = open_words_.size();
        std::uint64_t cost = 0;
        for (std::size_t c = 0; c < chunks; ++c)
            cost +=
                word_by_word(c) ? chunk_size(c) + open_words_[c] * steps_.size() : chunk_size(c) * (steps_.size() + 1);
        if (!budget.spend(cost))
            return false;
        Word* set = ring_.set(t);
        const Word* previous = ring_.set(t - 1);
        auto work = [&](std::size_t chunk) {
            const std::size_t begin = chunk * chunk_words, end = begin + chunk_size(chunk);
            std::memcpy(set + begin, previous + begin, (end - begin) * sizeof(Word));
            if (word_by_word(chunk)) {
                for (std::size_t w = begin; w < end; ++w)
                    if (!is_full(w, set[w]))
                        set[w] |= open_word(t, w);
            } else {
                for (const Step& step : steps_)
                    shift_into(t, step, begin, end);
            }
            if (end == words)
                set[words - 1] &= last_word_;
            std::uint64_t count = 0;
            std::size_t open = 0;
            for (std::size_t w = begin; w < end; ++w) {
                count += static_cast<std::uint64_t>(std::popcount(set[w]));
                open += is_full(w, set[w]) ? 0 : 1;
            }
            chunk_counts_[chunk] = count;
            open_words_[chunk] = open;
        };
        crew_.share(chunks, work);
        ring_.count(t) = 0;
        for (const std::uint64_t count : chunk_counts_)
            ring_.count(t) += count;
        return true;
    }

    // Into words [begin, end) of S_t: up by the shift into the words from the
    // shift's on, from S_{t-k}; wrapped round into those up to it, from S_{t-k-1}.
    void shift_into(std::uint64_t t, const Step& step, std::size_t begin, std::size_t end) const
    {
        Word* set = ring_.set(t);
        const std::size_t up_from = std::max<std::size_t>(begin, step.shift / 64);
        if (t >= step.quotient && up_from < end)
            or_shifted_from(set, up_from, end, ring_.set(t - step.quotient), -std::int64_t{step.shift});
        const std::size_t round_to = std::min<std::size_t>(end, (std::size_t{step.shift} + 63) / 64);
        if (t > step.quotient && begin < round_to)
            or_shifted_from(set, begin, round_to, ring_.set(t - step.quotient - 1),
                            std::int64_t{m_} - std::int64_t{step.shift});
    }

    // set[w] |= the bits of `from` from bit w * 64 + offset on, for w in [begin, end).
    void or_shifted_from(Word* set, std::size_t begin, std::size_t end, const Word* from, std::int64_t offset) const
    {
        const std::int64_t first = std::int64_t{64} * static_cast<std::int64_t>(begin) + offset;
        or_shifted_(set + begin, from + (first >> 6), end - begin, static_cast<unsigned>(first & 63));
    }

    // What every value brings to word w of S_t, one word at a time.
    Word open_word(std::uint64_t t, std::size_t w) const
    {
        Word bits = 0;
        const std::int64_t at = std::int64_t{64} * static_cast<std::int64_t>(w);
        for (const Step& step : steps_) {
            if (t >= step.quotient && w >= step.shift / 64)
                bits |= bits_from(ring_.set(t - step.quotient), at - step.shift);
            if (t > step.quotient && w < (std::size_t{step.shift} + 63) / 64)
                bits |= bits_from(ring_.set(t - step.quotient - 1), at - step.shift + m_);
        }
        return bits;
    }

    // The largest residue in S_t that isn't in S_{t-1}.
    std::int64_t largest_fresh(std::uint64_t t)
    {
        const Word* set = ring_.set(t);
        const Word* previous = ring_.set(t - 1);
        for (std::size_t w = ring_.words(); w-- > 0;) {
            if (const Word fresh = set[w] & ~previous[w])
                return std::int64_t{64} * static_cast<std::int64_t>(w) + 63 - std::countl_zero(fresh);
        }
        return 0; // t == 0: the residue 0
    }

    std::uint32_t m_;
    std::vector<Step> steps_;
    std::uint64_t widest_;
    LevelRing ring_;
    std::vector<std::vector<std::uint32_t>> fresh_;
    OrShifted or_shifted_;
    std::vector<std::size_t> open_words_; // of S_{t-1}, chunk by chunk
    std::vector<std::uint64_t> chunk_counts_;
    Crew crew_;
    Word last_word_ = full_word;
};

} // namespace

Cost typical_level_sets_cost(std::span<const std::int32_t> sorted_values)
{
    const std::vector<Step> steps = steps_of(sorted_values);
    const std::uint64_t m = static_cast<std::uint64_t>(sorted_values.front());
    const std::uint64_t widest = widest_step(steps);
    // C(k + q, q), the sums of at most q of the k steps, reaches m at q,
    // between two whole q in sixteenths (past the most quotients that a
    // budget could pay for, it stops). The sets then took about q + 2q / k - 1
    // quotients' passes over all words on random lists from [m, 2m] (wraps
    // add quotients, the sparse and the nearly full sets take less): within
    // 0.8 to 1.3 times that, up to 1.7 for six values or fewer. Values
    // further out take as many more quotients as their mean by m lies above
    // that of [m, 2m], 3/2: 100 values from [m, 5m] took three times as many.
    const std::uint64_t k = std::max<std::uint64_t>(steps.size(), 1);
    std::uint64_t q = 0, sums = 1, fewer_sums = 1;
    while (sums < m && q < most_typical_quotients) {
        ++q;
        fewer_sums = std::exchange(sums, sums * (k + q) / q);
    }
    const std::uint64_t q16 =
        q == 0 ? 0 : 16 * (q - 1) + 16 * (m - fewer_sums) / std::max<std::uint64_t>(sums - fewer_sums, 1);
    std::uint64_t mean16 = 0; // of the values by m, in sixteenths, times k
    for (const Step& step : steps)
        mean16 += 16 * std::uint64_t{step.quotient} + 16 * std::uint64_t{step.shift} / m;
    const std::uint64_t passes16 =
        (std::max<std::uint64_t>(q16 + 2 * q16 / k, 32) - 16) * std::max<std::uint64_t>(mean16, 24 * k) / (24 * k);
    const std::uint64_t words = words_for(m);
    const std::uint64_t lists = (widest + 1) * (words / sparse_below / 2);
    return {.word_operations = passes16 * (k + 1) * words / 16 * word_operations_per_level_sets_word,
            .memory_words = (widest + 1) * (words + 2) + lists};
}

std::optional<std::int64_t> frobenius_by_level_sets(std::span<const std::int32_t> sorted_values, StepBudget& budget,
                                                    std::size_t threads, SweepUnit unit)
{
    return LevelSets(sorted_values, threads, unit).answer(budget);
}

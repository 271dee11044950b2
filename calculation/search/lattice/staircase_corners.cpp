#include "calculation/search/lattice/staircase_corners.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Monomials are packed, `dimension` exponents of 32 bits each: a minimal
// generator's exponents are at most those of the pure powers.
using Exponents = std::array<std::int32_t, max_lattice_dimension>;

// Of some monomials, by variable: the largest exponent (their least common
// multiple) and the smallest positive one, taken as they are kept, so that
// the bound and the narrowing need no pass of their own.
class Extent {
public:
    void take(int j, std::int32_t exponent)
    {
        largest[j] = std::max(largest[j], exponent);
        least_less_one_[j] = std::min(least_less_one_[j], static_cast<std::uint32_t>(exponent) - 1);
    }

    // 0 when every exponent is 0.
    std::int32_t least(int j) const { return static_cast<std::int32_t>(least_less_one_[j] + 1); }

    Exponents largest{};

private:
    // Unsigned, so that an exponent 0 becomes the largest value.
    std::array<std::uint32_t, max_lattice_dimension> least_less_one_ = [] {
        std::array<std::uint32_t, max_lattice_dimension> none;
        none.fill(std::numeric_limits<std::uint32_t>::max());
        return none;
    }();
};

// Of the 64 masks of variables at `variables`, a bit (bit b for variables[b])
// for each that holds all of a's variables.
std::uint64_t holding(std::uint16_t a, const std::uint16_t* variables)
{
    std::uint64_t bits = 0;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(a));
    const __m128i zero = _mm_setzero_si128();
    for (int b = 0; b < 64; b += 16) {
        const auto missing = [&](int at) {
            const __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(variables + at));
            return _mm_cmpeq_epi16(_mm_andnot_si128(held, wanted), zero);
        };
        const auto sixteen = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(missing(b), missing(b + 8))));
        bits |= std::uint64_t{sixteen} << b;
    }
#else
    for (int b = 0; b < 64; ++b)
        bits |= std::uint64_t{(a & ~variables[b]) == 0} << b;
#endif
    return bits;
}

// The variables of a monomial (bit j for a positive exponent j); its
// exponents are followed by at least 3 more, read but not used.
std::uint16_t variables_of(const std::int32_t* monomial, int dimension)
{
    unsigned bits = 0;
#ifdef __SSE2__
    for (int j = 0; j < dimension; j += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(monomial + j));
        const __m128i positive = _mm_cmpgt_epi32(four, _mm_setzero_si128());
        bits |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(positive))) << j;
    }
#else
    for (int j = 0; j < dimension; ++j)
        bits |= unsigned{monomial[j] > 0} << j;
#endif
    return static_cast<std::uint16_t>(bits & ((1u << dimension) - 1));
}

// Whether a divides b, both followed by exponents up to a multiple of 4, those
// of a the least value (so that they are no larger than any).
bool divides(const std::int32_t* a, const std::int32_t* b, int dimension)
{
#ifdef __SSE2__
    __m128i above = _mm_setzero_si128();
    for (int j = 0; j < dimension; j += 4) {
        const auto four = [&](const std::int32_t* m) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + j));
        };
        above = _mm_or_si128(above, _mm_cmpgt_epi32(four(a), four(b)));
    }
    return _mm_movemask_epi8(above) == 0;
#else
    for (int j = 0; j < dimension; ++j)
        if (a[j] > b[j])
            return false;
    return true;
#endif
}

// The monomial's number in a key of the division: exponent << 32 | number.
std::size_t monomial_number(std::uint64_t key)
{
    return static_cast<std::size_t>(key & 0xFFFF'FFFFu);
}

// A slice (I, q) stands for the monomials q * m, m a corner of I. Splitting
// at a pivot x_i^e divides them into those with m_i >= e, the slice
// (I : x_i^e, q * x_i^e), and the others, m_i < e. Those are the corners of
// I without its generators g with g_i > e: each corner m has m + e_i in I by
// a generator with exponent m_i + 1 at i, so those generators serve only
// corners with m_i >= e, and without them every corner has m_i < e. (Roune's
// slices also carry an ideal of monomials to leave out; with pivots that are
// pure powers it is never needed.)
struct Slice {
    std::vector<std::int32_t> ideal;
    Exponents multiply{};
    Extent extent; // of the ideal
    Int128 bound;
};

// The slices are shared out among a fixed number of searches that take
// turns of a fixed number of steps each, side by side, and learn the
// heaviest corner found by all of them only between turns: so the steps
// spent and the answer are the same on any number of threads. A turn is long
// enough that starting one costs little (a wake-up of a few microseconds
// against a millisecond), short enough that a search whose slices are done
// soon gets the oldest of another's.
constexpr int searches = 2;
constexpr std::uint64_t steps_per_turn = std::uint64_t{1} << 18;
// The slices waiting hold 128 MB at most, counted between turns; past that,
// the search gives up as when its budget is spent. A split spends a step
// for each generator of the slice it copies, so a turn adds at most
// `dimension` exponents a step to what the searches hold.
constexpr std::size_t most_held = std::size_t{1} << 25; // exponents

// One of the searches that share out the slices: a depth-first search
// through its own stack of slices, the part with the higher bound first.
// Each on a cache line of its own, as each writes its budget all the time.
class alignas(64) SliceSearch {
public:
    explicit SliceSearch(std::span<const std::int64_t> weights)
        : weights_(weights)
        , dimension_(static_cast<int>(weights.size()))
    {
    }

    // Sets up the whole ideal, which has a pure power of every variable, as
    // this search's only slice, within `left` steps.
    void start(Slice whole, std::uint64_t left)
    {
        budget_ = StepBudget(left);
        keep_if(whole.ideal, whole.extent, [](std::size_t, const std::int32_t*) { return true; });
        set_bound(whole);
        queue(std::move(whole));
        spent_ = left - budget_.left();
    }

    // Takes slices until `steps` are spent or none is left, skipping those
    // no heavier than `heaviest_found` (the heaviest corner of all searches
    // so far); false when `left` is spent first.
    bool run(std::uint64_t steps, std::uint64_t left, Int128 heaviest_found)
    {
        budget_ = StepBudget(left);
        heaviest_ = std::max(heaviest_, heaviest_found);
        bool within = true;
        while (within && !pending_.empty() && left - budget_.left() < steps) {
            Slice slice = std::move(pending_.back());
            pending_.pop_back();
            held_ -= slice.ideal.size();
            if (slice.bound > heaviest_)
                within = split(slice);
        }
        spent_ = left - budget_.left();
        return within;
    }

    // In the last run or start.
    std::uint64_t spent() const { return spent_; }
    Int128 heaviest() const { return heaviest_; }
    bool idle() const { return pending_.empty(); }
    std::size_t held() const { return held_; }

    // Gives the slice nearest the root, the first one stacked, to a search
    // that has none; false when this one would be left with none.
    bool give_oldest(SliceSearch& to)
    {
        if (pending_.size() < 2)
            return false;
        held_ -= pending_.front().ideal.size();
        to.queue(std::move(pending_.front()));
        pending_.erase(pending_.begin());
        return true;
    }

private:
    void queue(Slice slice)
    {
        held_ += slice.ideal.size();
        pending_.push_back(std::move(slice));
    }

    int count(const std::vector<std::int32_t>& monomials) const
    {
        return static_cast<int>(monomials.size()) / dimension_;
    }

    // Keeps the monomials that `keep(number, exponents)` is true for, and
    // sets their extent.
    template <class Keep>
    void keep_if(std::vector<std::int32_t>& monomials, Extent& extent, Keep keep) const
    {
        extent = Extent{};
        std::size_t kept = 0;
        for (std::size_t m = 0, number = 0; m < monomials.size(); m += dimension_, ++number) {
            const std::int32_t* at = &monomials[m];
            if (!keep(number, at))
                continue;
            // Not std::copy_n: a call to memmove costs more than these few.
            for (int j = 0; j < dimension_; ++j) {
                extent.take(j, at[j]);
                monomials[kept + j] = at[j];
            }
            kept += dimension_;
        }
        monomials.resize(kept);
    }

    // Sets the bound: every corner m of I has m + e_i in I by a generator
    // with exponent m_i + 1 at i, so m is below the least common multiple of
    // the generators less one in each exponent. False when the slice holds
    // nothing: a variable in no generator.
    bool set_bound(Slice& slice)
    {
        budget_.spend(count(slice.ideal));
        const Exponents& lcm = slice.extent.largest;
        slice.bound = Int128{};
        for (int j = 0; j < dimension_; ++j) {
            if (lcm[j] == 0)
                return false;
            slice.bound += Int128::product(weights_[j], slice.multiply[j] + lcm[j] - 1);
        }
        return true;
    }

    // The monomials divided by x_i^e, with the exponent 0 where that doesn't
    // divide, minimal again, and their extent; false when one of them
    // becomes 1. A monomial a that lost x_i can now divide only a monomial b
    // with b_i < a_i before, none now, and whose variables include a's.
    bool divide(std::vector<std::int32_t>& monomials, Extent& extent, int i, std::int32_t e)
    {
        // Those that lose x_i, by their exponent there before, in one key
        // with their number: before << 32 | number.
        free_of_i_.clear();
        for (std::size_t m = i, number = 0; m < monomials.size(); m += dimension_, ++number) {
            std::int32_t& exponent = monomials[m];
            if (exponent > e) {
                exponent -= e;
                continue;
            }
            free_of_i_.push_back(std::uint64_t(exponent) << 32 | number);
            exponent = 0;
        }
        std::sort(free_of_i_.begin(), free_of_i_.end());
        // Their exponents after the division in that order, and their
        // variables side by side for the innermost loop, 64 at a time (the
        // masks past the end 0, which hold nothing); a mask is 0 once its
        // monomial is gone (it has some while it stays).
        const std::size_t free = free_of_i_.size();
        free_exponents_.resize(free * dimension_ + 3);
        variables_.assign((free + 63) / 64 * 64, 0);
        for (std::size_t k = 0; k < free; ++k) {
            const std::int32_t* from = &monomials[monomial_number(free_of_i_[k]) * dimension_];
            std::int32_t* to = &free_exponents_[k * dimension_];
            for (int j = 0; j < dimension_; ++j)
                to[j] = from[j];
            variables_[k] = variables_of(to, dimension_);
            if (variables_[k] == 0)
                return false;
        }
        // From the largest exponent down, so that a monomial taken out is
        // skipped as a divisor.
        std::size_t lower = free; // the entries that had less at i than a
        for (std::size_t k = free; k-- > 0;) {
            const std::uint64_t before = free_of_i_[k] >> 32;
            while (lower > 0 && free_of_i_[lower - 1] >> 32 >= before)
                --lower;
            const std::uint16_t a = variables_[k];
            if (before == 0 || a == 0)
                continue;
            budget_.spend(lower);
            std::array<std::int32_t, max_lattice_dimension + 3> divisor;
            divisor.fill(std::numeric_limits<std::int32_t>::min());
            std::copy_n(&free_exponents_[k * dimension_], dimension_, divisor.begin());
            for (std::size_t block = 0; block < lower; block += 64) {
                std::uint64_t candidates = holding(a, &variables_[block]);
                if (lower - block < 64)
                    candidates &= (std::uint64_t{1} << (lower - block)) - 1;
                for (; candidates != 0; candidates &= candidates - 1) {
                    const std::size_t b = block + static_cast<std::size_t>(std::countr_zero(candidates));
                    if (divides(divisor.data(), &free_exponents_[b * dimension_], dimension_))
                        variables_[b] = 0;
                }
            }
        }
        gone_.assign(count(monomials), false);
        for (std::size_t k = 0; k < free; ++k)
            gone_[monomial_number(free_of_i_[k])] = variables_[k] == 0;
        keep_if(monomials, extent, [&](std::size_t number, const std::int32_t*) { return !gone_[number]; });
        return true;
    }

    // The corner of a base case: the pure powers less one, when each variable
    // has one.
    void take_base_case(const Slice& slice)
    {
        Exponents corner;
        corner.fill(-1);
        for (std::size_t g = 0; g < slice.ideal.size(); g += dimension_) {
            int support = 0, at = 0;
            for (int j = 0; j < dimension_; ++j)
                if (slice.ideal[g + j] > 0)
                    ++support, at = j;
            if (support == 1 && (corner[at] < 0 || slice.ideal[g + at] - 1 < corner[at]))
                corner[at] = slice.ideal[g + at] - 1;
        }
        if (std::any_of(corner.begin(), corner.begin() + dimension_, [](std::int32_t e) { return e < 0; }))
            return;
        Int128 weight;
        for (int j = 0; j < dimension_; ++j)
            weight += Int128::product(weights_[j], slice.multiply[j] + corner[j]);
        heaviest_ = std::max(heaviest_, weight);
    }

    // Keeps of a slice only the monomials that could be heavier than the
    // heaviest found: when every corner m with m_i < e, e as large as
    // possible, weighs no more than that, for m_i + 1 is an exponent of a
    // generator at i, the slice becomes its part m_i >= e. False when
    // nothing heavier is left.
    bool narrow(Slice& slice)
    {
        for (bool narrowed = true; narrowed;) {
            narrowed = false;
            for (int i = 0; i < dimension_; ++i) {
                if (slice.bound <= heaviest_)
                    return false;
                const std::int32_t lcm = slice.extent.largest[i];
                const auto heavier_below = [&](std::int32_t t) {
                    return slice.bound - Int128::product(weights_[i], lcm - t) > heaviest_;
                };
                // e is the least exponent at i that is at least the least t
                // with corners of m_i < t possibly heavier; usually that t is
                // at most the smallest exponent, which is then e.
                std::int32_t e = slice.extent.least(i);
                if (!heavier_below(e)) {
                    std::int32_t t = e + 1;
                    for (std::int32_t above = lcm; t < above;) {
                        const std::int32_t middle = t + (above - t) / 2;
                        if (heavier_below(middle))
                            above = middle;
                        else
                            t = middle + 1;
                    }
                    e = lcm;
                    for (std::size_t g = i; g < slice.ideal.size(); g += dimension_)
                        if (slice.ideal[g] >= t)
                            e = std::min(e, slice.ideal[g]);
                }
                if (e > 1) {
                    slice.multiply[i] += e - 1;
                    if (!divide(slice.ideal, slice.extent, i, e - 1) || !set_bound(slice))
                        return false;
                    narrowed = true;
                }
            }
        }
        return slice.bound > heaviest_;
    }

    // Splits at x_i^e for the variable that adds most to the bound, e the
    // median of its exponents in the generators that aren't pure powers, so
    // that both parts lose about half of those; queues the part with the
    // higher bound last, to be taken next. A slice whose generators are all
    // pure powers, or all free of squares, holds at most the monomial of its
    // bound: it has no pivot, and is taken as it is.
    bool split(Slice& slice)
    {
        if (!budget_.spend(count(slice.ideal) + 1))
            return false;
        if (!narrow(slice))
            return budget_.left() > 0;
        const Exponents& lcm = slice.extent.largest;
        int pivot = -1;
        for (int j = 0; j < dimension_; ++j)
            if (lcm[j] >= 2 &&
                (pivot < 0 || Int128::product(weights_[j], lcm[j]) > Int128::product(weights_[pivot], lcm[pivot])))
                pivot = j;
        if (pivot < 0) {
            take_base_case(slice);
            return true;
        }
        chosen_.clear();
        bool pure = true;
        for (std::size_t g = 0; g < slice.ideal.size(); g += dimension_) {
            const std::int32_t* at = &slice.ideal[g];
            const auto support = std::count_if(at, at + dimension_, [](std::int32_t x) { return x > 0; });
            pure = pure && support == 1;
            if (support > 1 && at[pivot] > 0)
                chosen_.push_back(at[pivot]);
        }
        if (pure) {
            take_base_case(slice);
            return true;
        }
        std::int32_t e = lcm[pivot] - 1;
        if (!chosen_.empty()) {
            std::nth_element(chosen_.begin(), chosen_.begin() + chosen_.size() / 2, chosen_.end());
            e = std::clamp(chosen_[chosen_.size() / 2], 1, lcm[pivot] - 1);
        }

        Slice inner{slice.ideal, slice.multiply, {}, {}};
        inner.multiply[pivot] += e;
        const bool inner_holds = divide(inner.ideal, inner.extent, pivot, e) && set_bound(inner);

        Slice& outer = slice;
        keep_if(outer.ideal, outer.extent, [&](std::size_t, const std::int32_t* at) { return at[pivot] <= e; });
        const bool outer_holds = set_bound(outer);

        const bool inner_first = inner_holds && (!outer_holds || inner.bound >= outer.bound);
        for (Slice* part : inner_first ? std::array{&outer, &inner} : std::array{&inner, &outer})
            if ((part == &inner ? inner_holds : outer_holds) && part->bound > heaviest_)
                queue(std::move(*part));
        return budget_.left() > 0;
    }

    std::span<const std::int64_t> weights_;
    int dimension_;
    StepBudget budget_{0}; // of the present run
    std::uint64_t spent_ = 0;
    std::vector<Slice> pending_;
    std::size_t held_ = 0;
    // Kept between divisions so that their memory is too.
    std::vector<std::uint64_t> free_of_i_;
    std::vector<std::int32_t> free_exponents_;
    std::vector<std::uint16_t> variables_;
    std::vector<char> gone_; // by monomial number
    std::vector<std::int32_t> chosen_;
    Int128 heaviest_{-1};
};

} // namespace

std::optional<Int128> heaviest_standard_monomial(std::span<const std::int64_t> weights,
                                                 std::span<const LatticeVector> generators, StepBudget& budget,
                                                 std::size_t threads)
{
    const int dimension = static_cast<int>(weights.size());
    std::uint32_t powers = 0;
    Slice whole;
    for (const LatticeVector& g : generators) {
        int support = 0, at = 0;
        for (int i = 0; i < dimension; ++i) {
            if (g[i] > INT32_MAX)
                return std::nullopt;
            if (g[i] > 0)
                ++support, at = i;
            whole.ideal.push_back(static_cast<std::int32_t>(g[i]));
        }
        if (support == 1)
            powers |= std::uint32_t{1} << at;
    }
    if (powers != (std::uint32_t{1} << dimension) - 1)
        return std::nullopt; // not a pure power of every variable: infinitely many monomials outside
    std::vector<SliceSearch> parts(searches, SliceSearch(weights));
    parts.front().start(std::move(whole), budget.left());
    if (!budget.spend(parts.front().spent()))
        return std::nullopt;
    std::optional<Crew> crew; // started once two searches have slices
    for (;;) {
        Int128 heaviest{-1};
        std::size_t held = 0;
        for (const SliceSearch& part : parts) {
            heaviest = std::max(heaviest, part.heaviest());
            held += part.held();
        }
        if (held > most_held)
            return std::nullopt;
        for (SliceSearch& idle : parts)
            for (SliceSearch& busy : parts)
                if (idle.idle() && busy.give_oldest(idle))
                    break;
        const auto busy = std::count_if(parts.begin(), parts.end(), [](const SliceSearch& p) { return !p.idle(); });
        if (busy == 0)
            return budget.left() > 0 ? std::optional(heaviest) : std::nullopt;
        const std::uint64_t left = budget.left();
        std::array<bool, searches> within{};
        auto turn = [&](std::size_t k) { within[k] = parts[k].run(steps_per_turn, left, heaviest); };
        if (busy > 1 && !crew && threads > 1)
            crew.emplace(std::min<std::size_t>(threads, searches));
        if (crew)
            crew->share(parts.size(), turn);
        else
            for (std::size_t k = 0; k < parts.size(); ++k)
                turn(k);
        std::uint64_t spent = 0;
        for (const SliceSearch& part : parts)
            spent += part.spent();
        if (!budget.spend(spent) || std::find(within.begin(), within.end(), false) != within.end())
            return std::nullopt;
    }
}

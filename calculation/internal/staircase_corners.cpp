#include "calculation/internal/staircase_corners.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// Monomials are packed, `dimension` exponents of 32 bits each: a minimal
// generator's exponents are at most those of the pure powers.
using Exponents = std::array<std::int32_t, max_lattice_dimension>;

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
    Int128 bound;
};

class SliceSearch {
public:
    SliceSearch(std::span<const std::int64_t> weights, StepBudget& budget)
        : weights_(weights), dimension_(static_cast<int>(weights.size())), budget_(budget)
    {
    }

    std::optional<Int128> heaviest(Slice whole)
    {
        if (!set_bound(whole))
            return Int128{-1};
        queue(std::move(whole));
        while (!pending_.empty()) {
            Slice slice = std::move(pending_.back());
            pending_.pop_back();
            held_ -= slice.ideal.size();
            if (slice.bound <= heaviest_)
                continue;
            if (!split(slice))
                return std::nullopt;
        }
        if (budget_.left() == 0)
            return std::nullopt;
        return heaviest_;
    }

private:
    // The slices waiting hold 128 MB at most; past that, the search
    // gives up as when its budget is spent.
    static constexpr std::size_t most_held = std::size_t{1} << 25;

    void queue(Slice slice)
    {
        held_ += slice.ideal.size();
        pending_.push_back(std::move(slice));
    }

    int count(const std::vector<std::int32_t>& monomials) const
    {
        return static_cast<int>(monomials.size()) / dimension_;
    }

    bool divides(const std::int32_t* a, const std::int32_t* b) const
    {
        for (int j = 0; j < dimension_; ++j)
            if (a[j] > b[j])
                return false;
        return true;
    }

    void erase_marked(std::vector<std::int32_t>& monomials, const std::vector<char>& gone) const
    {
        std::size_t kept = 0;
        for (std::size_t m = 0; m < gone.size(); ++m)
            if (!gone[m]) {
                std::copy_n(monomials.begin() + m * dimension_, dimension_, monomials.begin() + kept * dimension_);
                ++kept;
            }
        monomials.resize(kept * dimension_);
    }

    // Sets the bound: every corner m of I has m + e_i in I by a generator
    // with exponent m_i + 1 at i, so m is below the least common multiple of
    // the generators less one in each exponent. False when the slice holds
    // nothing: a variable in no generator.
    bool set_bound(Slice& slice)
    {
        budget_.spend(count(slice.ideal));
        Exponents lcm{};
        for (std::size_t g = 0; g < slice.ideal.size(); g += dimension_)
            for (int j = 0; j < dimension_; ++j)
                lcm[j] = std::max(lcm[j], slice.ideal[g + j]);
        slice.bound = Int128{};
        for (int j = 0; j < dimension_; ++j) {
            if (lcm[j] == 0)
                return false;
            slice.bound += Int128::product(weights_[j], slice.multiply[j] + lcm[j] - 1);
        }
        return true;
    }

    // The monomials divided by x_i^e, with the exponent 0 where that doesn't
    // divide, minimal again; false when one of them becomes 1. A monomial a
    // that lost x_i can now divide only a monomial b with b_i < a_i before,
    // none now, and whose variables include a's.
    bool divide(std::vector<std::int32_t>& monomials, int i, std::int32_t e)
    {
        // Those that lose x_i, by their exponent there before, in one key
        // with their number: before << 32 | number.
        free_of_i_.clear();
        for (std::size_t m = 0; m < monomials.size(); m += dimension_) {
            std::int32_t& exponent = monomials[m + i];
            if (exponent > e) {
                exponent -= e;
                continue;
            }
            free_of_i_.push_back(std::uint64_t(exponent) << 32 | (m / dimension_));
            exponent = 0;
        }
        std::sort(free_of_i_.begin(), free_of_i_.end());
        // Their variables after the division, side by side for the innermost
        // loop; 0 once a monomial is gone (it has some while it stays).
        variables_.assign(free_of_i_.size(), 0);
        for (std::size_t k = 0; k < free_of_i_.size(); ++k) {
            const std::int32_t* at = &monomials[(free_of_i_[k] & 0xFFFF'FFFFu) * dimension_];
            for (int j = 0; j < dimension_; ++j)
                variables_[k] |= static_cast<std::uint16_t>((at[j] > 0 ? 1u : 0u) << j);
            if (variables_[k] == 0)
                return false;
        }
        // From the largest exponent down, so that a monomial taken out is
        // skipped as a divisor.
        std::size_t lower = free_of_i_.size(); // the entries that had less at i than a
        for (std::size_t k = free_of_i_.size(); k-- > 0;) {
            const std::uint64_t before = free_of_i_[k] >> 32;
            while (lower > 0 && free_of_i_[lower - 1] >> 32 >= before)
                --lower;
            const std::uint16_t a = variables_[k];
            if (before == 0 || a == 0)
                continue;
            budget_.spend(lower);
            const std::int32_t* divisor = &monomials[(free_of_i_[k] & 0xFFFF'FFFFu) * dimension_];
            for (std::size_t b = 0; b < lower; ++b)
                if ((a & ~variables_[b]) == 0 && divides(divisor, &monomials[(free_of_i_[b] & 0xFFFF'FFFFu) * dimension_]))
                    variables_[b] = 0;
        }
        gone_.assign(count(monomials), false);
        for (std::size_t k = 0; k < free_of_i_.size(); ++k)
            gone_[free_of_i_[k] & 0xFFFF'FFFFu] = variables_[k] == 0;
        erase_marked(monomials, gone_);
        return true;
    }

    // A slice without a pivot: its generators all pure powers, or all free
    // of squares. Either way it holds at most the monomial of its bound.
    bool is_base_case(const Slice& slice, Exponents& lcm) const
    {
        bool pure = true, square_free = true;
        for (std::size_t g = 0; g < slice.ideal.size(); g += dimension_) {
            int support = 0;
            for (int j = 0; j < dimension_; ++j) {
                support += slice.ideal[g + j] > 0;
                square_free = square_free && slice.ideal[g + j] <= 1;
                lcm[j] = std::max(lcm[j], slice.ideal[g + j]);
            }
            pure = pure && support == 1;
        }
        return pure || square_free;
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
                std::int32_t lcm = 0;
                for (std::size_t g = i; g < slice.ideal.size(); g += dimension_)
                    lcm = std::max(lcm, slice.ideal[g]);
                // The least t with corners of m_i < t possibly heavier.
                std::int32_t t = 1;
                for (std::int32_t above = lcm; t < above;) {
                    const std::int32_t middle = t + (above - t) / 2;
                    if (slice.bound - Int128::product(weights_[i], lcm - middle) > heaviest_)
                        above = middle;
                    else
                        t = middle + 1;
                }
                std::int32_t e = lcm;
                for (std::size_t g = i; g < slice.ideal.size(); g += dimension_)
                    if (slice.ideal[g] >= t)
                        e = std::min(e, slice.ideal[g]);
                if (e > 1) {
                    slice.multiply[i] += e - 1;
                    if (!divide(slice.ideal, i, e - 1) || !set_bound(slice))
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
    // higher bound last, to be taken next.
    bool split(Slice& slice)
    {
        if (!budget_.spend(count(slice.ideal) + 1))
            return false;
        if (!narrow(slice))
            return budget_.left() > 0;
        Exponents lcm{};
        if (is_base_case(slice, lcm)) {
            take_base_case(slice);
            return true;
        }
        int pivot = -1;
        for (int j = 0; j < dimension_; ++j)
            if (lcm[j] >= 2 &&
                (pivot < 0 || Int128::product(weights_[j], lcm[j]) > Int128::product(weights_[pivot], lcm[pivot])))
                pivot = j;
        std::vector<std::int32_t> chosen;
        for (std::size_t g = 0; g < slice.ideal.size(); g += dimension_) {
            const std::int32_t* at = &slice.ideal[g];
            if (at[pivot] > 0 && std::count_if(at, at + dimension_, [](std::int32_t x) { return x > 0; }) > 1)
                chosen.push_back(at[pivot]);
        }
        std::int32_t e = lcm[pivot] - 1;
        if (!chosen.empty()) {
            std::nth_element(chosen.begin(), chosen.begin() + chosen.size() / 2, chosen.end());
            e = std::clamp(chosen[chosen.size() / 2], 1, lcm[pivot] - 1);
        }

        Slice inner{slice.ideal, slice.multiply, {}};
        inner.multiply[pivot] += e;
        const bool inner_holds = divide(inner.ideal, pivot, e) && set_bound(inner);

        Slice& outer = slice;
        gone_.assign(count(outer.ideal), false);
        for (std::size_t g = 0; g < outer.ideal.size(); g += dimension_)
            gone_[g / dimension_] = outer.ideal[g + pivot] > e;
        erase_marked(outer.ideal, gone_);
        const bool outer_holds = set_bound(outer);

        const bool inner_first = inner_holds && (!outer_holds || inner.bound >= outer.bound);
        for (Slice* part : inner_first ? std::array{&outer, &inner} : std::array{&inner, &outer})
            if ((part == &inner ? inner_holds : outer_holds) && part->bound > heaviest_)
                queue(std::move(*part));
        return budget_.left() > 0 && held_ <= most_held;
    }

    std::span<const std::int64_t> weights_;
    int dimension_;
    StepBudget& budget_;
    std::vector<Slice> pending_;
    std::size_t held_ = 0;
    // Kept between divisions so that their memory is too.
    std::vector<std::uint64_t> free_of_i_;
    std::vector<std::uint16_t> variables_;
    std::vector<char> gone_; // by monomial number
    Int128 heaviest_{-1};
};

} // namespace

std::optional<Int128> heaviest_standard_monomial(std::span<const std::int64_t> weights,
                                                 std::span<const LatticeVector> generators, StepBudget& budget)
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
    return SliceSearch(weights, budget).heaviest(std::move(whole));
}

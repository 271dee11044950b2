#include "calculation/count/count_by_closed_form.h"

#include "calculation/common/inverse_modulo.h"
#include "calculation/common/wide_integer.h"
#include "calculation/count/branches.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <utility>

namespace {

// The sum of floor((step i + start) / modulus) over i = 0 ... count - 1.
// Each round takes out the whole multiples of step and start, then counts the
// points under the line by rows instead of by columns, which swaps the roles
// of step and modulus as in Euclid's algorithm.
// Constraints: count and modulus below 2^32, step and start below modulus.
// Then step * count + start < modulus * (count + 1) <= 2^64 in every round
// (count never grows, modulus falls), and every term is at most i, so the sum
// and each part of it stay below count^2 / 2 < 2^63.
std::uint64_t floor_sum(std::uint64_t count, std::uint64_t modulus, std::uint64_t step, std::uint64_t start)
{
    std::uint64_t sum = 0;
    for (;;) {
        sum += (step / modulus) * (count * (count - 1) / 2) + (start / modulus) * count;
        step %= modulus;
        start %= modulus;
        const std::uint64_t top = step * count + start;
        if (top < modulus)
            return sum;
        count = top / modulus;
        start = top % modulus;
        std::swap(step, modulus);
    }
}

// The uses of the third kind that leave the other two something to pay:
// M_t = first - step t for t = 0 ... last.
struct Rests {
    std::int64_t first;
    std::int64_t step;
    std::int64_t last;
};

// (factor M_t) mod modulus for the rests M_t = first - step t of one step:
// each is (alpha + gamma t) mod modulus with alpha = factor first mod modulus
// and gamma = -factor step mod modulus, which the step fixes.
class ResidueTerm {
public:
    ResidueTerm(std::int64_t factor, std::int64_t modulus, std::int64_t step)
        : factor_(factor)
        , modulus_(modulus)
        , gamma_((modulus - factor * (step % modulus) % modulus) % modulus)
    {
    }

    // The sum over all rests, below (last + 1) modulus: that of alpha + gamma t
    // less modulus times the floor sum; with last < 2^31 and modulus <= 2^31
    // the parts stay below 2^93.
    std::int64_t sum(const Rests& rests) const
    {
        const std::int64_t alpha = factor_ * (rests.first % modulus_) % modulus_;
        const std::int64_t terms = rests.last + 1;
        const std::int64_t triangle = rests.last * terms / 2;
        const auto floors =
            static_cast<std::int64_t>(floor_sum(static_cast<std::uint64_t>(terms), static_cast<std::uint64_t>(modulus_),
                                                static_cast<std::uint64_t>(gamma_), static_cast<std::uint64_t>(alpha)));
        const Int128 sum =
            Int128::product(alpha, terms) + Int128::product(gamma_, triangle) - Int128::product(modulus_, floors);
        return *sum.narrow();
    }

private:
    std::int64_t factor_, modulus_, gamma_;
};

// The ways to pay any rest with the two or three smallest kinds, their
// common divisor taken out once, and with it whatever depends on the kinds alone.
class FewKinds {
public:
    explicit FewKinds(std::span<const std::int32_t> kinds)
    {
        divisor_ = std::accumulate(kinds.begin(), kinds.end(), std::int64_t{0}, std::gcd<std::int64_t, std::int64_t>);
        const std::int64_t a = kinds[0] / divisor_, b = kinds[1] / divisor_;
        g_ = std::gcd(a, b);
        p_ = a / g_;
        q_ = b / g_;
        if (kinds.size() == 3) {
            // c is coprime to g, as the three have no common divisor.
            c_ = kinds[2] / divisor_;
            c_inverse_ = inverse_modulo(c_ % g_, g_);
        }
        // u = 1/q mod p, v = 1/p mod q.
        by_p_ = ResidueTerm(inverse_modulo(q_ % p_, p_), p_, c_);
        by_q_ = ResidueTerm(inverse_modulo(p_ % q_, q_), q_, c_);
    }

    std::uint64_t ways(std::int64_t rest) const { return rest % divisor_ == 0 ? ways_coprime(rest / divisor_) : 0; }

private:
    // Kinds without a common divisor, any rest >= 0: Popoviciu's formula
    // holds for every rest, and a third kind worth more than it is never used.
    std::uint64_t ways_coprime(std::int64_t amount) const
    {
        Rests rests{.first = amount, .step = 0, .last = 0};
        if (c_ != 0) {
            const std::int64_t z0 = amount % g_ * c_inverse_ % g_;
            if (c_ * z0 > amount)
                return 0;
            rests.first = (amount - c_ * z0) / g_;
            rests.step = c_;
            rests.last = rests.first / c_;
        }
        const std::int64_t terms = rests.last + 1;
        // p q times the count: the sum of M_t - q (u M_t mod p) - p (v M_t mod q) + p q.
        const Int128 scaled = Int128::product(rests.first, terms) -
            Int128::product(rests.step, rests.last * terms / 2) - Int128::product(q_, by_p_.sum(rests)) -
            Int128::product(p_, by_q_.sum(rests)) + Int128::product(p_ * q_, terms);
        return static_cast<std::uint64_t>(*scaled.divided_by(static_cast<std::uint64_t>(p_ * q_)).first.narrow());
    }

    std::int64_t divisor_;
    // a / divisor = g p and b / divisor = g q.
    std::int64_t g_, p_, q_;
    // c / divisor, 0 for two kinds, and its inverse modulo g.
    std::int64_t c_ = 0, c_inverse_ = 0;
    // (u M) mod p and (v M) mod q over the rests M that c leaves.
    ResidueTerm by_p_{0, 1, 0}, by_q_{0, 1, 0};
};

constexpr std::size_t closing_kinds = 3;
constexpr std::uint64_t saturated = std::numeric_limits<std::uint64_t>::max();

// A count of 128 bits: a few hundred thousand branches of up to 2^62 ways each.
struct WideCount {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    void add(std::uint64_t ways)
    {
        low += ways;
        high += low < ways ? 1 : 0;
    }
};

} // namespace

Cost count_by_closed_form_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount,
                               std::uint64_t work_limit, std::uint64_t& planning_left)
{
    if (sorted_kinds.size() < 2)
        return {.word_operations = saturated, .memory_words = 0};
    // Each branch: two floor sums of at most about 1.44 log2(amount) rounds
    // of a few divisions, and a division of the sum; measured 0.065 to 0.13 us
    // a branch at amounts near 2^31, less where the three smallest kinds
    // share a divisor that most rests lack. Counted as 20 word operations a
    // bit of the amount, the most the bound admits takes about as long as the
    // costliest request of the other methods, a quarter of a second.
    const std::uint64_t bits = static_cast<std::uint64_t>(std::bit_width(static_cast<std::uint32_t>(amount))) + 1;
    const std::uint64_t per_branch = 20 * bits;
    // The product of each walked kind's uses where it is within the limit;
    // the choices that fit together are fewer by up to the factorial of the
    // number of kinds walked, and counted where the product is beyond it.
    std::uint64_t branches = 1;
    for (std::int32_t value : sorted_kinds.subspan(std::min(closing_kinds, sorted_kinds.size())))
        branches = saturating_product(branches, static_cast<std::uint64_t>(amount / value) + 1);
    if (branches > work_limit / per_branch && sorted_kinds.size() > closing_kinds + 1)
        branches = count_branches(sorted_kinds, closing_kinds, amount, work_limit / per_branch, planning_left)
                       .value_or(branches);
    return {.word_operations = saturating_product(branches, per_branch), .memory_words = sorted_kinds.size() + 8};
}

Natural count_by_closed_form(std::span<const std::int32_t> sorted_kinds, std::int32_t amount)
{
    const FewKinds closing(sorted_kinds.first(std::min(closing_kinds, sorted_kinds.size())));
    WideCount total;
    auto close = [&](std::int64_t rest) { total.add(closing.ways(rest)); };
    for_each_branch(sorted_kinds, closing_kinds, amount, close);
    const std::uint64_t words[] = {total.low, total.high};
    return Natural::from_words(words);
}

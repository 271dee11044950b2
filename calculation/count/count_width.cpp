#include "calculation/count/count_width.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();

// Box bound: fixing how often each kind but one is used leaves at most one way
// for that one, so a count is below the product of the numbers of choices of
// all kinds but the one with most choices, and so below 2^(sum of their bit widths).
template <typename UseLimit>
std::uint64_t box_bound_bits(std::span<const std::int32_t> kinds, std::uint64_t amount, UseLimit use_limit)
{
    std::uint64_t bits = 0;
    std::uint64_t widest = 0;
    for (std::int32_t value : kinds) {
        const std::uint64_t choices = std::min(amount / static_cast<std::uint64_t>(value) + 1, use_limit(value));
        const std::uint64_t width = static_cast<std::uint64_t>(std::bit_width(choices));
        bits += width;
        widest = std::max(widest, width);
    }
    return bits - widest;
}

// A logarithm summed from up to a few hundred, rounded up generously against
// their rounding.
double rounded_up(double log2)
{
    return log2 + 1e-9 * (std::abs(log2) + 1);
}

// Volume bound: a way to pay is fixed by the uses (u_1, ..., u_{k-1}) of all
// kinds but the smallest, with sum u_i * v_i <= amount. The unit cube above each
// such point lies in the simplex sum y_i * v_i <= amount + sum v_i, whose
// volume (amount + sum v_i)^(k-1) / ((k-1)! * prod v_i) therefore bounds the
// count. Far tighter than the box bound for many kinds.
double volume_bound_log2(std::span<const std::int32_t> sorted_kinds, std::uint64_t amount)
{
    const auto others = sorted_kinds.subspan(1);
    double reach = static_cast<double>(amount);
    double log_divisor = 0;
    for (std::size_t i = 0; i < others.size(); ++i) {
        reach += others[i];
        log_divisor += std::log2(static_cast<double>(others[i])) + std::log2(static_cast<double>(i + 1));
    }
    return rounded_up(static_cast<double>(others.size()) * std::log2(reach) - log_divisor);
}

// Pair bound: fixing the uses (u_2, ..., u_{k-1}) of all kinds but the two
// smallest, v_0 and v_1 of common divisor g, leaves R = amount - sum u_i v_i to
// pay with those two, in at most R g / (v_0 v_1) + 1 ways (their uses step
// through the solutions by v_1 / g and v_0 / g). The unit cube above each such
// point lies in the simplex sum y_i v_i <= amount + sum v_i = A, where the
// rest R is at most A - sum y_i v_i; summing over the points is thus at most
// integrating over that simplex:
//   g A^(k-1) / ((k-1)! prod_all v_i) + A^(k-2) / ((k-2)! prod_(i>=2) v_i).
// The first term is the count's leading term up to (A / amount)^(k-1), so
// this bound is within a bit or two of the count where the amount is far above
// the values, which the volume bound misses by the smallest value's factor:
// the counts modulo primes need fewer primes with it.
double pair_bound_log2(std::span<const std::int32_t> sorted_kinds, std::uint64_t amount)
{
    const std::size_t k = sorted_kinds.size();
    const auto others = sorted_kinds.subspan(2);
    double reach = static_cast<double>(amount);
    double log_others = 0; // of (k-2)! prod_(i>=2) v_i
    for (std::size_t i = 0; i < others.size(); ++i) {
        reach += others[i];
        log_others += std::log2(static_cast<double>(others[i])) + std::log2(static_cast<double>(i + 1));
    }
    const double log_reach = std::log2(reach);
    const double pair = std::log2(static_cast<double>(std::gcd(sorted_kinds[0], sorted_kinds[1]))) -
        std::log2(static_cast<double>(sorted_kinds[0])) - std::log2(static_cast<double>(sorted_kinds[1])) -
        std::log2(static_cast<double>(k - 1));
    const double first = static_cast<double>(k - 1) * log_reach - log_others + pair;
    const double second = static_cast<double>(k - 2) * log_reach - log_others;
    const double larger = std::max(first, second);
    return rounded_up(larger + std::log2(1 + std::exp2(std::min(first, second) - larger)));
}

// The logarithm of the tightest of the bounds.
template <typename UseLimit>
double log2_bound_for(std::span<const std::int32_t> sorted_kinds, std::uint64_t amount, UseLimit use_limit)
{
    const double bound = std::min(static_cast<double>(box_bound_bits(sorted_kinds, amount, use_limit)),
                                  volume_bound_log2(sorted_kinds, amount));
    return sorted_kinds.size() < 2 ? bound : std::min(bound, pair_bound_log2(sorted_kinds, amount));
}

// Whole bits above that logarithm.
template <typename UseLimit>
std::uint64_t bits_for(std::span<const std::int32_t> sorted_kinds, std::uint64_t amount, UseLimit use_limit)
{
    if (sorted_kinds.empty())
        return 0;
    const std::uint64_t box = box_bound_bits(sorted_kinds, amount, use_limit);
    const double log2 = log2_bound_for(sorted_kinds, amount, use_limit);
    return std::min(box, static_cast<std::uint64_t>(std::max(0.0, log2 + 1)));
}

template <typename UseLimit>
std::size_t width_for(std::span<const std::int32_t> sorted_kinds, std::uint64_t amount, UseLimit use_limit)
{
    return static_cast<std::size_t>(bits_for(sorted_kinds, amount, use_limit) / 64 + 1);
}

} // namespace

double count_log2_bound(std::span<const std::int32_t> sorted_kinds, std::uint64_t amount)
{
    return sorted_kinds.empty() ? 0 : log2_bound_for(sorted_kinds, amount, [](std::int32_t) { return unlimited; });
}

std::uint64_t count_bits(std::span<const std::int32_t> sorted_kinds, std::uint64_t amount)
{
    return bits_for(sorted_kinds, amount, [](std::int32_t) { return unlimited; });
}

std::size_t count_width(std::span<const std::int32_t> sorted_kinds, std::uint64_t amount)
{
    return static_cast<std::size_t>(count_bits(sorted_kinds, amount) / 64 + 1);
}

std::size_t count_width_after_halvings(std::span<const std::int32_t> sorted_kinds, std::uint64_t amount,
                                       unsigned halvings)
{
    return width_for(sorted_kinds, amount, [halvings](std::int32_t value) {
        const unsigned twos = static_cast<unsigned>(std::countr_zero(static_cast<std::uint32_t>(value)));
        return twos >= halvings ? std::uint64_t{1} : std::uint64_t{1} << std::min(halvings - twos, 63u);
    });
}

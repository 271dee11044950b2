#include "calculation/count/denumerant.h"

#include "calculation/common/crew.h"
#include "calculation/common/inverse_modulo.h"
#include "calculation/count/residue_arithmetic.h"
#include "calculation/count/residue_series.h"
#include "calculation/count/shared_poles.h"

#include <algorithm>
#include <numeric>

namespace {

// L and e of the shared part, nullopt where L e exceeds the limit.
struct SharedPart {
    std::uint64_t period;
    std::size_t degree;
};

std::optional<SharedPart> shared_part(std::span<const std::int32_t> kinds, std::uint64_t limit)
{
    const std::vector<std::int32_t> exponents = shared_pole_exponents(kinds);
    SharedPart part{.period = 1, .degree = exponents.size()};
    for (std::int32_t d : exponents) {
        part.period = std::lcm(part.period, static_cast<std::uint64_t>(d));
        if (part.period * part.degree > limit)
            return std::nullopt;
    }
    return part;
}

} // namespace

std::optional<Denumerant::Estimate> Denumerant::estimate(std::span<const std::int32_t> kinds)
{
    const std::optional<SharedPart> part = shared_part(kinds, max_table);
    if (!part)
        return std::nullopt;
    const std::uint64_t table = part->period * part->degree;
    const std::vector<std::size_t> own = kinds_with_simple_poles(kinds);
    // The table: a pass over it for each kind, each share and each difference.
    // At the peak the table, a share's first period and the polynomials.
    Estimate estimate{.setup_residues = table * (kinds.size() + own.size() + part->degree),
                      .memory_residues = 3 * table,
                      .per_amount = 0};
    for (std::size_t i : own) {
        estimate.setup_residues += SimplePoles::work(kinds, i);
        estimate.memory_residues += SimplePoles::memory_residues(kinds[i]);
    }
    // A share's few divisions and its table lookups, far apart in memory for
    // long periods; two multiplications a term of the polynomial: 0.22 us
    // for four kinds of 10^6 to 10^7, at this price 0.36 ns a residue, about
    // what a residue of the passes takes.
    estimate.per_amount = 128 * own.size() + 16 * part->degree + 32;
    return estimate;
}

Denumerant::Denumerant(std::span<const std::int32_t> kinds, std::uint32_t prime, Crew& crew)
    : prime_(prime)
{
    const std::uint32_t p = prime;
    const std::vector<std::size_t> own = kinds_with_simple_poles(kinds);
    std::vector<std::optional<SimplePoles>> shares(own.size());
    auto build = [&](std::size_t task) { shares[task].emplace(kinds, own[task], p); };
    crew.share(own.size(), build);
    for (auto& share : shares)
        shares_.push_back(std::move(*share));

    const SharedPart part = *shared_part(kinds, max_table);
    period_ = part.period;
    degree_ = part.degree;
    // Within max_table, so that it fits a size_t on every build.
    const auto period = static_cast<std::size_t>(period_);
    const std::size_t length = period * degree_;
    // The shared part's first coefficients: the counts less the simple shares.
    auto shared = ResidueSeries<std::uint32_t>::counts(p, kinds, length);
    for (const SimplePoles& share : shares_) {
        std::vector<std::uint32_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(length, share.period())));
        share.first_values(head);
        for (std::size_t t = 0; t < length; t += head.size())
            for (std::size_t r = 0; r < std::min(head.size(), length - t); ++r)
                shared.set(t + r, subtract_modulo(shared[t + r], head[r], p));
    }
    // Newton's forward differences along each class, over j! for the falling factorials.
    std::vector<std::uint32_t> inverse_factorials(degree_, 1);
    for (std::size_t j = 1; j < degree_; ++j)
        inverse_factorials[j] = multiply_modulo(
            inverse_factorials[j - 1], static_cast<std::uint64_t>(inverse_modulo(static_cast<std::int64_t>(j), p)), p);
    coefficients_.resize(length);
    std::vector<std::uint32_t> values(degree_);
    for (std::size_t r = 0; r < period; ++r) {
        for (std::size_t q = 0; q < degree_; ++q)
            values[q] = shared[r + period * q];
        for (std::size_t j = 0; j < degree_; ++j) {
            coefficients_[r * degree_ + j] = multiply_modulo(values[0], inverse_factorials[j], p);
            for (std::size_t q = 0; q + j + 1 < degree_; ++q)
                values[q] = subtract_modulo(values[q + 1], values[q], p);
        }
    }
}

std::uint32_t Denumerant::operator()(std::uint64_t n) const
{
    const std::uint32_t p = prime_;
    std::uint64_t sum = 0;
    for (const SimplePoles& share : shares_)
        sum += share(n);
    const std::uint64_t q = n / period_;
    const std::uint32_t* coefficients = &coefficients_[static_cast<std::size_t>(n % period_) * degree_];
    std::uint64_t falling = 1;
    for (std::size_t j = 0; j < degree_; ++j) {
        sum += multiply_modulo(coefficients[j], falling, p);
        falling = multiply_modulo(falling, q + p - j, p);
    }
    return static_cast<std::uint32_t>(sum % p);
}

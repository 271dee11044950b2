#include "calculation/search/lattice/lattice_reduction.h"

#include "calculation/search/lattice/x87_precision.h"

#include <cmath>

namespace {

constexpr long double delta = 0.99L;
constexpr int exchange_limit = 100'000;

using Real = long double;

// The nearest integer, halves away from 0, as std::round gives it; written
// out because mingw-w64's roundl takes values just below a half to the next
// integer (-0.49999999999999999997 to -1), which made the Windows builds
// reduce otherwise. The subtraction is exact at the extended precision that
// the callers set (X87Precision); at 53 bits this errs as roundl does.
Real nearest_integer(Real x)
{
    const Real magnitude = std::fabs(x);
    Real whole = std::floor(magnitude);
    if (magnitude - whole >= 0.5L)
        whole += 1;
    return x < 0 ? -whole : whole;
}

struct GramSchmidt {
    std::vector<std::vector<Real>> mu; // mu[i][j], j < i
    std::vector<Real> norm;            // squared lengths of the orthogonalised vectors
};

Real dot(const LatticeVector& a, const LatticeVector& b, int dimension)
{
    Real sum = 0;
    for (int i = 0; i < dimension; ++i)
        sum += static_cast<Real>(a[i]) * static_cast<Real>(b[i]);
    return sum;
}

GramSchmidt orthogonalise(const std::vector<LatticeVector>& basis, int dimension)
{
    const std::size_t k = basis.size();
    GramSchmidt gs{std::vector<std::vector<Real>>(k, std::vector<Real>(k, 0)), std::vector<Real>(k, 0)};
    for (std::size_t i = 0; i < k; ++i) {
        Real norm = dot(basis[i], basis[i], dimension);
        for (std::size_t j = 0; j < i; ++j) {
            Real m = dot(basis[i], basis[j], dimension);
            for (std::size_t l = 0; l < j; ++l)
                m -= gs.mu[j][l] * gs.mu[i][l] * gs.norm[l];
            gs.mu[i][j] = gs.norm[j] > 0 ? m / gs.norm[j] : 0;
            norm -= gs.mu[i][j] * gs.mu[i][j] * gs.norm[j];
        }
        gs.norm[i] = norm;
    }
    return gs;
}

// target -= q * source, unless an entry would leave 64 bits.
bool subtract_multiple(LatticeVector& target, const LatticeVector& source, std::int64_t q, int dimension)
{
    LatticeVector result = target;
    for (int i = 0; i < dimension; ++i) {
        std::int64_t product;
        if (__builtin_mul_overflow(q, source[i], &product) || __builtin_sub_overflow(target[i], product, &result[i]))
            return false;
    }
    target = result;
    return true;
}

} // namespace

void reduce_lattice_basis(std::vector<LatticeVector>& basis, int dimension)
{
    const X87Precision extended(X87Precision::Bits::extended);
    const std::size_t k = basis.size();
    if (k < 2)
        return;
    GramSchmidt gs = orthogonalise(basis, dimension);
    std::size_t i = 1;
    for (int exchanges = 0; i < k && exchanges < exchange_limit;) {
        for (std::size_t j = i; j-- > 0;) {
            const Real rounded = nearest_integer(gs.mu[i][j]);
            if (rounded == 0)
                continue;
            if (std::fabs(rounded) > 9.0e18L)
                return;
            const auto q = static_cast<std::int64_t>(rounded);
            if (!subtract_multiple(basis[i], basis[j], q, dimension))
                return;
            for (std::size_t l = 0; l < j; ++l)
                gs.mu[i][l] -= rounded * gs.mu[j][l];
            gs.mu[i][j] -= rounded;
        }
        const Real m = gs.mu[i][i - 1];
        if (gs.norm[i] >= (delta - m * m) * gs.norm[i - 1]) {
            ++i;
            continue;
        }
        std::swap(basis[i], basis[i - 1]);
        ++exchanges;
        gs = orthogonalise(basis, dimension);
        i = i > 1 ? i - 1 : 1;
    }
}

std::optional<LatticeVector> lattice_point_near(const std::vector<LatticeVector>& basis, int dimension,
                                                const LatticeVector& target)
{
    const X87Precision extended(X87Precision::Bits::extended);
    const GramSchmidt gs = orthogonalise(basis, dimension);
    // The orthogonalised vectors b*_j = b_j - sum over l < j of mu[j][l] b*_l.
    std::vector<std::vector<Real>> star(basis.size(), std::vector<Real>(dimension));
    for (std::size_t j = 0; j < basis.size(); ++j)
        for (int i = 0; i < dimension; ++i) {
            star[j][i] = static_cast<Real>(basis[j][i]);
            for (std::size_t l = 0; l < j; ++l)
                star[j][i] -= gs.mu[j][l] * star[l][i];
        }
    std::vector<Real> rest(dimension);
    for (int i = 0; i < dimension; ++i)
        rest[i] = static_cast<Real>(target[i]);
    LatticeVector point{};
    for (std::size_t j = basis.size(); j-- > 0;) {
        if (gs.norm[j] <= 0)
            return std::nullopt;
        Real projection = 0;
        for (int i = 0; i < dimension; ++i)
            projection += rest[i] * star[j][i];
        const Real rounded = nearest_integer(projection / gs.norm[j]);
        if (std::fabs(rounded) > 9.0e18L)
            return std::nullopt;
        if (!subtract_multiple(point, basis[j], -static_cast<std::int64_t>(rounded), dimension))
            return std::nullopt;
        for (int i = 0; i < dimension; ++i)
            rest[i] -= rounded * static_cast<Real>(basis[j][i]);
    }
    return point;
}

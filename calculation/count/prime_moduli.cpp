#include "calculation/count/prime_moduli.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t product_modulo(std::uint32_t a, std::uint32_t b, std::uint32_t m)
{
    return static_cast<std::uint32_t>(std::uint64_t{a} * b % m);
}

constexpr std::uint32_t power_modulo(std::uint32_t base, std::uint32_t exponent, std::uint32_t m)
{
    std::uint32_t result = 1;
    for (; exponent; exponent >>= 1, base = product_modulo(base, base, m))
        if (exponent & 1)
            result = product_modulo(result, base, m);
    return result;
}

// Miller-Rabin with the bases 2, 3, 5 and 7, which decide every n below 3 215 031 751.
constexpr bool is_prime(std::uint32_t n)
{
    if (n < 11)
        return n == 2 || n == 3 || n == 5 || n == 7;
    if (n % 2 == 0 || n % 3 == 0 || n % 5 == 0 || n % 7 == 0)
        return false;
    std::uint32_t odd = n - 1;
    unsigned twos = 0;
    for (; odd % 2 == 0; odd /= 2)
        ++twos;
    for (std::uint32_t base : {2u, 3u, 5u, 7u}) {
        std::uint32_t x = power_modulo(base, odd, n);
        if (x == 1 || x == n - 1)
            continue;
        unsigned i = 1;
        for (; i < twos && x != n - 1; ++i)
            x = product_modulo(x, x, n);
        if (x != n - 1)
            return false;
    }
    return true;
}

// The n largest primes below 2^bits.
template <std::size_t n>
constexpr std::array<std::uint32_t, n> primes_below_power_of_two(unsigned bits)
{
    std::array<std::uint32_t, n> found{};
    std::uint32_t candidate = (std::uint32_t{1} << bits) - 1;
    for (auto& p : found) {
        while (!is_prime(candidate))
            candidate -= 2;
        p = candidate;
        candidate -= 2;
    }
    return found;
}

constexpr auto wide_primes = primes_below_power_of_two<max_wide_moduli>(31);

// 2^16 first, whose residues are the lanes' own wrapping sums, then primes:
// the first two carry 30.999 bits, all but a sliver of what one wide prime
// does, so a count of one wide prime runs as two parts.
constexpr auto narrow_moduli = [] {
    std::array<std::uint32_t, 2 * max_wide_moduli> moduli{std::uint32_t{1} << 16};
    const auto primes = primes_below_power_of_two<2 * max_wide_moduli - 1>(15);
    std::copy(primes.begin(), primes.end(), moduli.begin() + 1);
    return moduli;
}();

// All near the top of their width, so that two narrow moduli carry almost the
// bits of a wide one: the last wide one lies above 2^31 * 15/16, the last
// narrow one above 2^15 * 7/8.
static_assert(wide_primes.back() > (std::uint32_t{1} << 31) - (std::uint32_t{1} << 27));
static_assert(narrow_moduli.back() > (std::uint32_t{1} << 15) - (std::uint32_t{1} << 12));

// For each n, the logarithm of the product of the first n moduli, rounded
// down generously against the rounding of the summands.
template <std::size_t n>
std::array<double, n + 1> product_log2(const std::array<std::uint32_t, n>& moduli)
{
    std::array<double, n + 1> log2{};
    for (std::size_t i = 0; i < n; ++i)
        log2[i + 1] = log2[i] + std::log2(static_cast<double>(moduli[i]));
    for (double& l : log2)
        l *= 1 - 1e-12;
    return log2;
}

// The fewest of the moduli, at least one, whose product exceeds 2^log2_bound;
// more than there are if all of them don't.
template <std::size_t n>
std::size_t moduli_for(const std::array<double, n>& product_log2, double log2_bound)
{
    return static_cast<std::size_t>(std::upper_bound(product_log2.begin() + 1, product_log2.end(), log2_bound) -
                                    product_log2.begin());
}

} // namespace

std::optional<std::span<const std::uint32_t>> wide_moduli_for_bound(double log2_bound)
{
    static const auto wide_log2 = product_log2(wide_primes);
    const std::size_t wide = moduli_for(wide_log2, log2_bound);
    if (wide > wide_primes.size())
        return std::nullopt;
    return std::span(wide_primes).first(wide);
}

std::optional<Moduli> moduli_for_bound(double log2_bound)
{
    static const auto narrow_log2 = product_log2(narrow_moduli);
    const auto wide_moduli = wide_moduli_for_bound(log2_bound);
    if (!wide_moduli)
        return std::nullopt;
    const std::size_t wide = wide_moduli->size();
    const std::size_t narrow = moduli_for(narrow_log2, log2_bound);
    if (narrow <= 2 * wide)
        return Moduli{std::span(narrow_moduli).first(narrow), true};
    return Moduli{*wide_moduli, false};
}

Natural natural_from_residues(std::span<const std::uint32_t> residues, std::span<const std::uint32_t> moduli)
{
    // The count is d0 + m0 (d1 + m1 (d2 + ...)) with mixed-radix digits d_i < m_i;
    // digit i follows from the residue modulo m_i and the digits before it,
    // dividing by m0 ... m_(i-1) modulo m_i, a prime from i = 1 on (for i = 0
    // there is nothing to divide by).
    const std::size_t n = residues.size();
    std::vector<std::uint32_t> digits(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t m = moduli[i];
        std::uint32_t known = 0, radix = 1; // the digits before i, and m0 ... m_(i-1), modulo m
        for (std::size_t j = 0; j < i; ++j) {
            known = (known + product_modulo(digits[j] % m, radix, m)) % m;
            radix = product_modulo(radix, moduli[j] % m, m);
        }
        const std::uint32_t rest = (residues[i] + m - known) % m;
        digits[i] = i == 0 ? rest : product_modulo(rest, power_modulo(radix, m - 2, m), m);
    }
    Natural count;
    for (std::size_t i = n; i-- > 0;)
        count.multiply_add(moduli[i], digits[i]);
    return count;
}

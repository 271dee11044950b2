#include "calculation/count/shared_poles.h"

#include <algorithm>
#include <numeric>

std::vector<std::size_t> kinds_with_simple_poles(std::span<const std::int32_t> kinds)
{
    std::vector<std::size_t> own;
    for (std::size_t i = kinds.size(); i-- > 0;) {
        bool shares_all = false;
        for (std::size_t j = 0; j < kinds.size() && !shares_all; ++j)
            shares_all = j != i && kinds[j] % kinds[i] == 0;
        if (!shares_all)
            own.push_back(i);
    }
    return own;
}

// Those of m_d >= j kinds, for each j, are the divisors of some largest ones,
// and 1 - x^d for each of those has them all; the level j = 2 counts twice,
// for j = 1.
std::vector<std::int32_t> shared_pole_exponents(std::span<const std::int32_t> kinds)
{
    std::vector<std::int32_t> pair_divisors;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        for (std::size_t j = i + 1; j < kinds.size(); ++j)
            pair_divisors.push_back(std::gcd(kinds[i], kinds[j]));
    std::sort(pair_divisors.begin(), pair_divisors.end());
    pair_divisors.erase(std::unique(pair_divisors.begin(), pair_divisors.end()), pair_divisors.end());

    // Every divisor of each, from its prime factors.
    std::vector<std::int64_t> shared, primes;
    for (std::int32_t g : pair_divisors) {
        std::vector<std::int64_t> divisors{1};
        std::int64_t rest = g;
        // Every power of the prime q that divides the rest, times the divisors so far.
        const auto take_out = [&](std::int64_t q) {
            primes.push_back(q);
            const std::size_t before = divisors.size();
            for (std::int64_t power = q; rest % q == 0; rest /= q, power *= q)
                for (std::size_t k = 0; k < before; ++k)
                    divisors.push_back(divisors[k] * power);
        };
        for (std::int64_t q = 2; q * q <= rest; q += q == 2 ? 1 : 2)
            if (rest % q == 0)
                take_out(q);
        if (rest > 1)
            take_out(rest);
        shared.insert(shared.end(), divisors.begin(), divisors.end());
    }
    for (auto* set : {&shared, &primes}) {
        std::sort(set->begin(), set->end());
        set->erase(std::unique(set->begin(), set->end()), set->end());
    }
    std::vector<int> dividing(shared.size(), 0);
    for (std::size_t x = 0; x < shared.size(); ++x)
        for (std::int32_t value : kinds)
            dividing[x] += value % shared[x] == 0;
    std::vector<std::int32_t> exponents;
    for (std::size_t x = 0; x < shared.size(); ++x) {
        // The most kinds that a multiple of d in the set divides: those of d
        // times a prime suffice, the others divide fewer.
        int above = 0;
        for (std::int64_t q : primes) {
            const auto found = std::lower_bound(shared.begin(), shared.end(), shared[x] * q);
            if (found != shared.end() && *found == shared[x] * q)
                above = std::max(above, dividing[static_cast<std::size_t>(found - shared.begin())]);
        }
        const int times = dividing[x] - std::max(above, 1) + (above < 2 ? 1 : 0);
        exponents.insert(exponents.end(), static_cast<std::size_t>(times), static_cast<std::int32_t>(shared[x]));
    }
    return exponents;
}

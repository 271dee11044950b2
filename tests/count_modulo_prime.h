#pragma once
// Counts of the ways to pay an amount, modulo the prime 2^61 - 1: a cheap,
// independent check of counts of any size. A count text agrees when its
// digits leave the same residue.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace modulo_prime {

constexpr std::uint64_t prime = (std::uint64_t{1} << 61) - 1;

// The product of two residues, in 64-bit halves of 31 and 30 bits (the 32-bit
// build has no 128-bit type): 2^61 = 1 and 2^62 = 2 modulo the prime.
inline std::uint64_t product(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t low_bits = (std::uint64_t{1} << 31) - 1;
    const std::uint64_t a_high = a >> 31, a_low = a & low_bits, b_high = b >> 31, b_low = b & low_bits;
    const std::uint64_t middle = a_low * b_high + a_high * b_low; // times 2^31
    const std::uint64_t sum =
        (a_high * b_high << 1) + (middle >> 30) + ((middle & (low_bits >> 1)) << 31) + a_low * b_low;
    const std::uint64_t folded = (sum & prime) + (sum >> 61);
    return folded >= prime ? folded - prime : folded;
}

inline std::uint64_t power(std::uint64_t base, std::uint64_t exponent)
{
    std::uint64_t result = 1;
    for (; exponent; exponent >>= 1, base = product(base, base))
        if (exponent & 1)
            result = product(result, base);
    return result;
}

inline std::uint64_t residue(std::string_view digits)
{
    std::uint64_t r = 0;
    for (char c : digits)
        r = (product(r, 10) + (c - '0')) % prime;
    return r;
}

// For k kinds of value 1 the count is the binomial C(amount + k - 1, k - 1);
// otherwise it comes from the textbook table over all amounts, when that
// takes at most table_work_limit steps (amounts times kinds).
inline std::optional<std::uint64_t> count(const std::vector<std::int32_t>& values, std::int32_t amount,
                                          std::int64_t table_work_limit)
{
    if (amount < 0)
        return 0;
    const std::int64_t k = std::ssize(values);
    if (std::all_of(values.begin(), values.end(), [](std::int32_t v) { return v == 1; })) {
        std::uint64_t numerator = 1, denominator = 1;
        for (std::int64_t i = 1; i < k; ++i) {
            numerator = product(numerator, amount + i);
            denominator = product(denominator, i);
        }
        return product(numerator, power(denominator, prime - 2));
    }
    if (static_cast<std::int64_t>(amount) * k > table_work_limit)
        return std::nullopt;
    std::vector<std::uint64_t> ways(amount + 1);
    ways[0] = 1;
    for (std::int64_t value : values)
        for (std::int64_t x = value; x <= amount; ++x)
            ways[x] = (ways[x] + ways[x - value]) % prime;
    return ways[amount];
}

// For amounts far beyond any table: the count is a polynomial of degree
// k - 1 in m on each class amount = r + m * period, period a common multiple
// of the k values; interpolated through its first k points from a small table.
inline std::uint64_t count_by_quasi_polynomial(const std::vector<std::int32_t>& values, std::int64_t period,
                                               std::int64_t amount)
{
    if (amount < 0)
        return 0;
    const std::int64_t k = std::ssize(values);
    const std::int64_t r = amount % period, m = amount / period;
    std::vector<std::uint64_t> ways(r + (k - 1) * period + 1);
    ways[0] = 1;
    for (std::int64_t value : values)
        for (std::int64_t x = value; x < std::ssize(ways); ++x)
            ways[x] = (ways[x] + ways[x - value]) % prime;
    std::uint64_t sum = 0;
    for (std::int64_t j = 0; j < k; ++j) {
        std::uint64_t numerator = ways[r + j * period], denominator = 1;
        for (std::int64_t i = 0; i < k; ++i) {
            if (i == j)
                continue;
            numerator = product(numerator, (m - i) % static_cast<std::int64_t>(prime) + prime);
            denominator = product(denominator, (j - i) % static_cast<std::int64_t>(prime) + prime);
        }
        sum = (sum + product(numerator, power(denominator, prime - 2))) % prime;
    }
    return sum;
}

} // namespace modulo_prime

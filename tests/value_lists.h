#pragma once
// Small helpers for tests over lists of coin values: whether they are
// coprime, the list as text for a failure message, a list sorted without
// repeats or drawn at random, and a list with its known Frobenius number.

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

inline bool coprime(const std::vector<std::int32_t>& values)
{
    return std::accumulate(values.begin(), values.end(), 0, std::gcd<int, int>) == 1;
}

inline std::string listed(const std::vector<std::int32_t>& values)
{
    std::string text;
    for (auto v : values)
        text += std::to_string(v) + ' ';
    return text;
}

inline std::vector<std::int32_t> sorted_distinct(std::vector<std::int32_t> values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// m and `more` values drawn from `value`, sorted, without repeats.
inline std::vector<std::int32_t> drawn_beside(std::int32_t m, int more,
                                              std::uniform_int_distribution<std::int32_t>& value, std::mt19937& random)
{
    std::vector<std::int32_t> values{m};
    for (int i = more; i > 0; --i)
        values.push_back(value(random));
    return sorted_distinct(values);
}

struct KnownAnswer {
    std::vector<std::int32_t> values;
    std::int64_t answer;
};

inline void PrintTo(const KnownAnswer& k, std::ostream* os)
{
    *os << listed(k.values);
}

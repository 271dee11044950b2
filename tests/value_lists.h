#pragma once
// Small helpers for tests over lists of coin values: whether they are
// coprime, the list as text for a failure message, and a list with its known
// Frobenius number.

#include <cstdint>
#include <numeric>
#include <ostream>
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

struct KnownAnswer {
    std::vector<std::int32_t> values;
    std::int64_t answer;
};

inline void PrintTo(const KnownAnswer& k, std::ostream* os)
{
    *os << listed(k.values);
}

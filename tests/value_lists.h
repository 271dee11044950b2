#pragma once
// Small helpers for tests over lists of coin values: whether they are
// coprime, and the list as text for a failure message.

#include <cstdint>
#include <numeric>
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

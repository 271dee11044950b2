#pragma once
// The plain definitions of the count and the search, kept as a slow oracle:
// a tree recursion without any table, and a search that tests one amount after
// another. Each run has a call budget; std::nullopt means it ran out.

#include <cstdint>
#include <optional>
#include <span>

class PlainRecursion {
public:
    PlainRecursion(std::span<const std::int32_t> kinds, std::uint64_t call_budget)
        : kinds_(kinds)
        , calls_left_(call_budget)
    {
    }

    std::optional<std::uint64_t> ways(std::int64_t amount)
    {
        try {
            return ways(amount, static_cast<int>(kinds_.size()));
        } catch (OutOfCalls) {
            return std::nullopt;
        }
    }

    // The largest amount that can't be paid, or 0. Ends only when the values'
    // greatest common divisor is 1 (or when the budget runs out).
    std::optional<std::int64_t> largest_unpayable()
    {
        try {
            std::int64_t last = 0;
            std::int64_t j = 0;
            do {
                ++j;
                if (ways(j, static_cast<int>(kinds_.size())) == 0)
                    last = j;
            } while (j != last + kinds_[0]);
            return last;
        } catch (OutOfCalls) {
            return std::nullopt;
        }
    }

private:
    struct OutOfCalls {};

    std::uint64_t ways(std::int64_t amount, int k)
    {
        if (calls_left_-- == 0)
            throw OutOfCalls{};
        if (amount < 0 || k == 0)
            return 0;
        if (amount == 0)
            return 1;
        return ways(amount, k - 1) + ways(amount - kinds_[k - 1], k);
    }

    std::span<const std::int32_t> kinds_;
    std::uint64_t calls_left_;
};

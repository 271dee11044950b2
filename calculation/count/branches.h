#pragma once
// branches: every choice of how often each kind beyond the first few is used
// that the amount leaves room for, for the counts that walk those choices and
// close each with a formula for the first few kinds.
//
// Constraints: kinds sorted ascending, every value >= 1, amount >= 0.
// Complexity: for_each_branch O(b) steps, b the branches: at most the product
// of (amount / v + 1) over the walked kinds v; count_branches O(b / m), m
// the uses of the innermost walked kind, which it counts at once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Calls close(rest) for each branch, the largest kind's uses outermost; rest
// is what the branch leaves for kinds[0 .. closing - 1] to pay.
template <typename Close>
void for_each_branch(std::span<const std::int32_t> kinds, std::size_t closing, std::int64_t amount, Close& close)
{
    if (kinds.size() <= closing) {
        close(amount);
        return;
    }
    const std::span<const std::int32_t> inner = kinds.first(kinds.size() - 1);
    for (std::int64_t rest = amount; rest >= 0; rest -= kinds.back())
        for_each_branch(inner, closing, rest, close);
}

// The number of branches, counted with a step of 8 word operations taken from
// planning_left for each choice of all but the innermost walked kind's uses;
// nullopt where they exceed limit or the planning runs out first.
inline std::optional<std::uint64_t> count_branches(std::span<const std::int32_t> kinds, std::size_t closing,
                                                   std::int64_t amount, std::uint64_t limit,
                                                   std::uint64_t& planning_left)
{
    struct Counter {
        std::size_t closing;
        std::uint64_t limit;
        std::uint64_t steps_left;
        std::uint64_t branches = 0;

        bool walk(std::span<const std::int32_t> kinds, std::int64_t rest)
        {
            if (kinds.size() <= closing + 1) {
                branches += kinds.size() == closing ? 1 : static_cast<std::uint64_t>(rest / kinds.back()) + 1;
                return branches <= limit;
            }
            const std::span<const std::int32_t> inner = kinds.first(kinds.size() - 1);
            for (; rest >= 0; rest -= kinds.back()) {
                if (steps_left == 0)
                    return false;
                --steps_left;
                if (!walk(inner, rest))
                    return false;
            }
            return true;
        }
    };
    constexpr std::uint64_t per_step = 8;
    Counter counter{.closing = closing, .limit = limit, .steps_left = planning_left / per_step};
    const std::uint64_t steps = counter.steps_left;
    const bool counted = counter.walk(kinds, amount);
    planning_left -= (steps - counter.steps_left) * per_step;
    if (!counted)
        return std::nullopt;
    return counter.branches;
}

#include "calculation/count/count_by_enumeration.h"

namespace {

// The ways to pay rest with kinds[0..last], kinds[0] settling what is left.
std::uint64_t ways(std::span<const std::int32_t> kinds, std::size_t last, std::int64_t rest)
{
    if (last == 0)
        return rest % kinds[0] == 0;
    std::uint64_t total = 0;
    for (; rest >= 0; rest -= kinds[last])
        total += ways(kinds, last - 1, rest);
    return total;
}

} // namespace

Cost count_by_enumeration_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount)
{
    std::uint64_t choices = 1;
    for (std::int32_t value : sorted_kinds.subspan(1))
        choices = saturating_product(choices, static_cast<std::uint64_t>(amount / value) + 1);
    // A choice costs a step per kind and a division at the end, worth about two word additions.
    return {.word_operations = saturating_product(choices, sorted_kinds.size() + 2),
            .memory_words = sorted_kinds.size()};
}

Natural count_by_enumeration(std::span<const std::int32_t> sorted_kinds, std::int32_t amount)
{
    return Natural(ways(sorted_kinds, sorted_kinds.size() - 1, amount));
}

#include "calculation/moeglichkeiten.h"

#include "calculation/internal/common_divisor.h"
#include "calculation/internal/count_by_enumeration.h"
#include "calculation/internal/count_by_halving.h"
#include "calculation/internal/count_by_table.h"
#include "calculation/internal/lone_kind.h"

#include <algorithm>
#include <vector>

namespace {

// About a second of word additions here at the most; the costliest inputs of
// the envelope (any amount for values adding up to 10 000, amounts up to
// 1 000 000 for any 100 values) need half of it.
constexpr std::uint64_t work_budget = 1'000'000'000;
constexpr std::uint64_t memory_budget_words = std::uint64_t{1} << 25; // 256 MiB

} // namespace

std::optional<Natural> Moeglichkeiten(std::span<const std::int32_t> kinds, std::int32_t amount)
{
    if (kinds.empty())
        return Natural(0);
    std::vector<std::int32_t> usable(kinds.begin(), kinds.end());
    // Each round leaves a smaller request; a lone kind divided out at least
    // halves the amount.
    for (;;) {
        if (amount < 0)
            return Natural(0);
        if (amount == 0)
            return Natural(1);
        // Kinds worth more than the amount can't take part in any way to pay it.
        std::erase_if(usable, [amount](std::int32_t value) { return value > amount; });
        if (usable.empty())
            return Natural(0);
        // Only multiples of the kinds' common divisor can be paid; in units of
        // it everything gets that much smaller.
        const std::int32_t divisor = common_divisor(usable);
        if (amount % divisor != 0)
            return Natural(0);
        amount /= divisor;
        for (auto& value : usable)
            value /= divisor;
        const std::optional<LoneKind> lone = divide_out_lone_kind(usable);
        if (!lone)
            break;
        amount = amount_after(amount, *lone);
    }
    std::sort(usable.begin(), usable.end());

    struct Method {
        Cost cost;
        Natural (*count)(std::span<const std::int32_t>, std::int32_t);
    };
    const Method methods[] = {
        {count_by_enumeration_cost(usable, amount), count_by_enumeration},
        {count_by_halving_cost(usable, amount), count_by_halving},
        {count_by_table_cost(usable, amount), count_by_table},
    };
    const Method* cheapest = nullptr;
    for (const Method& method : methods) {
        const bool affordable =
            method.cost.word_operations <= work_budget && method.cost.memory_words <= memory_budget_words;
        if (affordable && (!cheapest || method.cost.word_operations < cheapest->cost.word_operations))
            cheapest = &method;
    }
    if (!cheapest)
        return std::nullopt;
    return cheapest->count(usable, amount);
}

#include "calculation/count/count_by_table.h"

#include "calculation/count/count_width.h"
#include "calculation/count/word_series.h"

Cost count_by_table_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount)
{
    const std::uint64_t width = count_width(sorted_kinds, amount);
    const std::uint64_t length = static_cast<std::uint64_t>(amount) + 1;
    Cost cost{.memory_words = length * width};
    for (std::int32_t value : sorted_kinds)
        cost.word_operations += (length - value) * width;
    return cost;
}

Natural count_by_table(std::span<const std::int32_t> sorted_kinds, std::int32_t amount)
{
    WordSeries ways(static_cast<std::size_t>(amount) + 1, count_width(sorted_kinds, amount));
    ways.set(0, 1);
    for (std::int32_t value : sorted_kinds)
        ways.divide_by_one_minus(value);
    return ways.coefficient(amount);
}

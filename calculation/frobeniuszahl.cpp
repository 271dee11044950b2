#include "calculation/frobeniuszahl.h"

#include "calculation/internal/common_divisor.h"
#include "calculation/internal/lone_kind.h"
#include "calculation/internal/round_robin.h"
#include "calculation/internal/three_values.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Admits any list of up to 100 values whose smallest is up to 10 000 000, the
// costliest of which take about 1 s of processor time here; sweeping the
// table is bound by memory bandwidth, not by the arithmetic.
constexpr std::uint64_t work_budget = 4'000'000'000;
constexpr std::uint64_t memory_budget_words = std::uint64_t{1} << 25; // 256 MiB

std::int64_t largest_unpayable(const std::vector<std::int32_t>& distinct)
{
    const std::int64_t a = distinct[0];
    switch (distinct.size()) {
    case 1:
        return -1; // the value 1
    case 2:
        return a * distinct[1] - a - distinct[1]; // Sylvester
    case 3:
        return frobenius_of_three(a, distinct[1], distinct[2]);
    default:
        return a == 1 ? -1 : round_robin(distinct);
    }
}

void sort_distinct(std::vector<std::int32_t>& values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

} // namespace

FrobeniusAnswer Frobeniuszahl(std::span<const std::int32_t> values)
{
    std::vector<std::int32_t> distinct(values.begin(), values.end());
    sort_distinct(distinct);

    const std::int32_t divisor = common_divisor(distinct);
    if (divisor > 1)
        return CommonDivisor{divisor};

    // Beyond three values, each lone kind divided out shrinks the rest:
    // the answer is scale * F' + shift, F' that of the values left.
    std::int64_t scale = 1, shift = 0;
    while (distinct.size() > 3) {
        const std::optional<LoneKind> lone = divide_out_lone_kind(distinct);
        if (!lone)
            break;
        shift += scale * (lone->divisor - 1) * lone->value;
        scale *= lone->divisor;
        sort_distinct(distinct);
    }

    if (distinct.size() > 3 && distinct.front() > 1) {
        const Cost cost = round_robin_cost(distinct);
        if (cost.word_operations > work_budget || cost.memory_words > memory_budget_words)
            return TooCostly{};
    }
    return std::max<std::int64_t>(scale * largest_unpayable(distinct) + shift, 0);
}

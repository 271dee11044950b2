#include "calculation/search/frobeniuszahl.h"

#include "calculation/common/common_divisor.h"
#include "calculation/search/lattice/lattice_frobenius.h"
#include "calculation/search/lattice/lattice_vector.h"
#include "calculation/common/lone_kind.h"
#include "calculation/search/round_robin.h"
#include "calculation/search/three_values.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Admits any list of up to 100 values whose smallest is up to 10 000 000, the
// costliest of which (short steps through the table beside spread ones) take
// about 0.7 s of processor time here; sweeping the table is bound by memory
// bandwidth, not by the arithmetic.
constexpr std::uint64_t work_budget = 4'000'000'000;
constexpr std::uint64_t memory_budget_words = std::uint64_t{1} << 25; // 256 MiB
// About a second of the lattice method at the most here (3 to 5 ns a step;
// lists of 11 and 12 values that spend it all were refused after 0.59 to
// 0.92 s, of 13 to 16 values after 0.6 to 1.13 s at a load of 1): admits
// any list of up to 8 values (6.2 * 10^6 steps at the most measured), every
// random list of 9 values measured (up to 4.1 * 10^7), and of 10 values
// every one of 20 random lists of 10^8 and 10^9 and of 50 near 2^31 (up to
// 2.24 * 10^8 steps, 0.69 s), those of 11 to 16 values as far as they come
// within it.
constexpr std::uint64_t lattice_budget_steps = 225'000'000;

// The method for four values or more that the estimates call cheapest:
// Round Robin when its table fits the bounds, unless the lattice method's
// typical cost is lower; that one then gets no more than Round Robin would
// spend, so that a list it can't finish costs at most twice Round Robin's time.
std::optional<std::int64_t> largest_unpayable_of_many(const std::vector<std::int32_t>& distinct)
{
    const Cost table = round_robin_cost(distinct);
    const bool table_fits = table.word_operations <= work_budget && table.memory_words <= memory_budget_words;
    const bool lattice_fits = distinct.size() <= max_lattice_dimension + 1;
    if (lattice_fits &&
        (!table_fits || typical_lattice_cost(distinct.size()).word_operations < table.word_operations)) {
        StepBudget budget(table_fits ? table.word_operations / word_operations_per_lattice_step : lattice_budget_steps);
        if (const auto answer = frobenius_by_lattice(distinct, budget))
            return answer;
    }
    if (!table_fits)
        return std::nullopt;
    return round_robin(distinct);
}

std::optional<std::int64_t> largest_unpayable(const std::vector<std::int32_t>& distinct)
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
        return a == 1 ? -1 : largest_unpayable_of_many(distinct);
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

    const std::optional<std::int64_t> last = largest_unpayable(distinct);
    if (!last)
        return TooCostly{};
    return std::max<std::int64_t>(scale * *last + shift, 0);
}

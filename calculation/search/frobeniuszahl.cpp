#include "calculation/search/frobeniuszahl.h"

#include "calculation/common/common_divisor.h"
#include "calculation/common/cost.h"
#include "calculation/search/lattice/lattice_frobenius.h"
#include "calculation/search/lattice/lattice_vector.h"
#include "calculation/common/lone_kind.h"
#include "calculation/search/round_robin.h"
#include "calculation/search/close_values.h"
#include "calculation/search/level_sets.h"
#include "calculation/search/near_multiples.h"
#include "calculation/search/three_values.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <optional>
#include <vector>

namespace {

// Admits any list of up to 100 values whose smallest is up to 10 000 000, the
// costliest of which (short steps through the table beside spread ones) take
// about 0.7 s of processor time here; sweeping the table is bound by memory
// bandwidth, not by the arithmetic.
constexpr std::uint64_t work_budget = 4'000'000'000;
// About a second of the lattice method at the most here (3 to 5 ns a step;
// lists of 11 and 12 values that spend it all were refused after 0.59 to
// 0.92 s, of 13 to 16 values after 0.6 to 1.13 s at a load of 1; most now
// give up at a third of it, their queue of pairs still growing): admits
// any list of up to 8 values (6.2 * 10^6 steps at the most measured), every
// random list of 9 values measured (up to 4.1 * 10^7), and of 10 values
// every one of 20 random lists of 10^8 and 10^9 and of 50 near 2^31 (up to
// 2.24 * 10^8 steps, 0.69 s), those of 11 to 16 values as far as they come
// within it.
constexpr std::uint64_t lattice_budget_steps = 225'000'000;
// About a fifth of a second of the method for values close together (0.05
// to 0.07 ns a word operation, few values or many).
constexpr std::uint64_t close_values_budget = 3'000'000'000;
// About a seventh of a second of the method for near multiples (10 to 20 ns
// a step).
constexpr std::uint64_t near_multiples_budget_steps = 10'000'000;
// Where Round Robin's table of 32-bit cells doesn't fit, the answer for the
// eight smallest values bounds the table's quotients (at 60 to 130 for
// values of 10^8 to 2^31 - 1), so that its cells take a byte. The lattice
// method answers any eight values within 6.2 * 10^6 steps (10 to 40 ms);
// where the seven smallest share a divisor, the next ones that cut it take
// the eighth's place, as many as that needs, as far as this admits. Up to
// ten values it answers every random list measured within its own bound,
// mostly sooner than the bound and the sweeps (nine values of 10^8: 0.04 s
// against 0.1), so the capped table is for more.
constexpr std::size_t bounding_values = 8;
constexpr std::uint64_t bound_budget_steps = 20'000'000;
constexpr std::size_t fewest_for_a_capped_table = 11;
// About half a second of that table (a value takes 0.085 to 0.1 ns a cell
// on two threads here): 40 values of 2 * 10^8 in 0.41 s. Lists of 40 values
// or more may take up to a second, as every value more costs a pass over the
// table: 100 values of 10^8 take 0.45 s, those of 2 * 10^8 would take 1.0 s.
constexpr std::uint64_t capped_table_budget = 9'000'000'000;
constexpr std::size_t many_values = 40;
constexpr std::uint64_t capped_table_budget_for_many = 17'000'000'000;
// Half a second of the quotients' sets where they outgrow the cache (0.33 to
// 0.45 ns a word here on two threads, 0.13 to 0.25 within it), a second for
// lists of 40 values or more: 40 values of 10^9 in 2.2 to 2.4 * 10^9 words,
// 0.7 to 0.8 s; 16 and 20 values of 10^9 would take 2.3 * 10^9 (0.7 to 0.85
// s), 11 and 12 values 2.6 to 3.5 * 10^9. Past twice their typical cost a
// list is of another shape and better left to the others; where the table
// fits, they may take half of what it would, so that a list they don't
// finish costs at most half as much again. They are tried where 9/8 of
// their typical cost is within that: random lists of 5 * 10^7 and more took
// 0.96 to 1.25 times it, smaller ones up to 1.95 (fixed costs a quotient).
constexpr std::uint64_t level_sets_budget_words = 1'200'000'000;
constexpr std::uint64_t level_sets_budget_words_for_many = 2'900'000'000;
constexpr std::uint64_t level_sets_margin_eighths = 9;

// A method's budget for a list of `values`: lists of `many_values` or more
// may take up to a second.
std::uint64_t budget_for(std::size_t values, std::uint64_t budget, std::uint64_t budget_for_many)
{
    return values >= many_values ? budget_for_many : budget;
}

std::uint64_t capped_table_budget_for(std::size_t values)
{
    return budget_for(values, capped_table_budget, capped_table_budget_for_many);
}

// The methods for four values or more, cheapest estimate first. Round Robin's
// cost is known in advance; the others only typically, so they try first
// where that is lower, each within a budget: what Round Robin would spend
// where its table fits (so that a list they can't finish costs at most twice
// Round Robin's time), else their own bound.
enum class Method { close_values, near_multiples, lattice, level_sets, round_robin };

struct Plan {
    std::vector<std::pair<std::uint64_t, Method>> tries; // estimate, method; cheapest first
    std::uint64_t table_cost = 0;
    bool table_fits = false;
    bool capped_table = false;          // below the answer for the smallest values, in cells of a byte
    std::uint64_t level_sets_words = 0; // typically
    std::size_t values = 0;

    // No tries at all for lists answered in closed form.
    std::uint64_t cheapest() const { return tries.empty() ? 0 : tries.front().first; }
};

bool within_bounds(const Cost& cost, std::uint64_t work = work_budget)
{
    return cost.word_operations <= work && cost.memory_words <= memory_budget_words;
}

// The answer for a few of the smallest values without a common divisor, with
// the steps it spent: the `bounding_values` - 1 smallest, then of the others,
// smallest first, each that leaves a smaller divisor, until none is left.
// nullopt where that takes all the values or more than the lattice method
// takes, or it can't answer them within its budget.
std::optional<std::int64_t> answer_of_the_smallest(const std::vector<std::int32_t>& distinct, std::uint64_t& spent)
{
    std::vector<std::int32_t> few(distinct.begin(), distinct.begin() + (bounding_values - 1));
    std::int32_t divisor = common_divisor(few);
    for (auto next = distinct.begin() + (bounding_values - 1); divisor > 1 && next != distinct.end(); ++next) {
        if (*next % divisor != 0) {
            few.push_back(*next);
            divisor = std::gcd(divisor, *next);
        }
    }
    if (divisor > 1 || few.size() == distinct.size() || few.size() > max_lattice_dimension + 1)
        return std::nullopt;
    StepBudget budget(bound_budget_steps);
    const std::optional<std::int64_t> answer = frobenius_by_lattice(few, budget);
    spent = bound_budget_steps - budget.left();
    return answer;
}

// How a method counts its budget, and what it may spend where Round Robin's
// table doesn't fit.
struct Spending {
    std::uint64_t word_operations_per_step;
    std::uint64_t own_bound; // in steps
};

Spending spending_of(Method method)
{
    switch (method) {
    case Method::near_multiples:
        return {word_operations_per_near_multiples_step, near_multiples_budget_steps};
    case Method::lattice:
        return {word_operations_per_lattice_step, lattice_budget_steps};
    case Method::level_sets:
        return {word_operations_per_level_sets_word, level_sets_budget_words};
    default:
        return {1, close_values_budget}; // in word operations
    }
}

// In the method's steps.
std::uint64_t may_spend(Method method, const Plan& plan)
{
    const Spending spending = spending_of(method);
    if (method == Method::level_sets) {
        const std::uint64_t alone = budget_for(plan.values, spending.own_bound, level_sets_budget_words_for_many);
        const std::uint64_t bound = plan.table_fits ? plan.table_cost / spending.word_operations_per_step / 2 : alone;
        return std::min(bound, 2 * plan.level_sets_words);
    }
    return plan.table_fits ? plan.table_cost / spending.word_operations_per_step : spending.own_bound;
}

Plan plan_for(const std::vector<std::int32_t>& distinct)
{
    if (distinct.size() <= 3 || distinct.front() == 1)
        return {};
    Plan plan;
    plan.values = distinct.size();
    const Cost table = round_robin_cost(distinct);
    plan.table_cost = table.word_operations;
    plan.table_fits = within_bounds(table);
    if (!plan.table_fits && distinct.size() >= fewest_for_a_capped_table) {
        // The bound is worked out when the table's turn comes.
        const Cost bytes = round_robin_below_cost(distinct, -1);
        const Cost capped{bytes.word_operations + typical_lattice_cost(bounding_values).word_operations,
                          bytes.memory_words};
        plan.capped_table = plan.table_fits = within_bounds(capped, capped_table_budget_for(distinct.size()));
        plan.table_cost = capped.word_operations;
    }
    if (plan.table_fits)
        plan.tries.emplace_back(plan.table_cost, Method::round_robin);
    plan.tries.emplace_back(typical_close_values_cost(distinct).word_operations, Method::close_values);
    plan.tries.emplace_back(typical_near_multiples_cost(distinct).word_operations, Method::near_multiples);
    if (distinct.size() <= max_lattice_dimension + 1)
        plan.tries.emplace_back(typical_lattice_cost(distinct.size()).word_operations, Method::lattice);
    const Cost level_sets = typical_level_sets_cost(distinct);
    plan.level_sets_words = level_sets.word_operations / word_operations_per_level_sets_word;
    if (within_bounds({0, level_sets.memory_words}) &&
        plan.level_sets_words * level_sets_margin_eighths / 8 <= may_spend(Method::level_sets, plan))
        plan.tries.emplace_back(level_sets.word_operations, Method::level_sets);
    std::stable_sort(plan.tries.begin(), plan.tries.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    return plan;
}

std::optional<std::int64_t> search(Method method, const std::vector<std::int32_t>& distinct, const Plan& plan,
                                   StepBudget& budget)
{
    switch (method) {
    case Method::close_values:
        return frobenius_of_close_values(distinct, budget);
    case Method::near_multiples:
        return frobenius_of_near_multiples(distinct, budget);
    case Method::lattice:
        return frobenius_by_lattice(distinct, budget);
    case Method::level_sets:
        return frobenius_by_level_sets(distinct, budget);
    case Method::round_robin:
        break;
    }
    if (!plan.capped_table)
        return round_robin(distinct);
    // Where the bound leaves the cells wider than a byte, the table may not fit.
    std::uint64_t spent = 0;
    const std::optional<std::int64_t> bound = answer_of_the_smallest(distinct, spent);
    if (!bound)
        return std::nullopt;
    const Cost capped = round_robin_below_cost(distinct, *bound);
    if (!within_bounds({capped.word_operations + spent * word_operations_per_lattice_step, capped.memory_words},
                       capped_table_budget_for(distinct.size())))
        return std::nullopt;
    return round_robin_below(distinct, *bound);
}

// The plan where a capped table turns out not to fit: the other methods get
// their own bounds, and those tried before it try again with them.
Plan without_table(Plan plan)
{
    std::erase_if(plan.tries, [](const auto& t) { return t.second == Method::round_robin; });
    plan.table_fits = plan.capped_table = false;
    return plan;
}

// Where the next method typically spends at most an eighth of what it may,
// a method first gets no more than four times that (near multiples took up
// to 11 times their typical cost, most of them less than 4), so that one that
// is cheap on most lists but not on this one doesn't hold up one that answers
// it (the lattice method on near multiples, and the other way round); those
// cut short so try again in the end with all they may spend. Round Robin,
// where it is tried, answers, but for a capped table that doesn't fit after
// all (the bound of the smallest values beyond a byte's cells): then the
// others try as though it had never fitted.
std::optional<std::int64_t> largest_unpayable_of_many(const std::vector<std::int32_t>& distinct, const Plan& plan)
{
    std::vector<Method> cut_short;
    for (std::size_t i = 0; i < plan.tries.size(); ++i) {
        const Method method = plan.tries[i].second;
        const std::uint64_t all = may_spend(method, plan);
        std::uint64_t next = all;
        if (i + 1 < plan.tries.size()) {
            const auto [next_estimate, next_method] = plan.tries[i + 1];
            if (next_estimate / spending_of(next_method).word_operations_per_step <= may_spend(next_method, plan) / 8)
                next = 4 * next_estimate / spending_of(method).word_operations_per_step;
        }
        StepBudget budget(std::min(all, next));
        if (const auto answer = search(method, distinct, plan, budget))
            return answer;
        if (method == Method::round_robin)
            return largest_unpayable_of_many(distinct, without_table(plan));
        if (next < all)
            cut_short.push_back(method);
    }
    for (const Method method : cut_short) {
        StepBudget budget(may_spend(method, plan));
        if (const auto answer = search(method, distinct, plan, budget))
            return answer;
    }
    return std::nullopt;
}

std::optional<std::int64_t> largest_unpayable(const std::vector<std::int32_t>& distinct, const Plan& plan)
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
        return a == 1 ? -1 : largest_unpayable_of_many(distinct, plan);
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

    // Each lone kind divided out shrinks the rest: the answer is then
    // scale * F' + shift, F' that of the values left. Taken only where the
    // values left are cheaper to search: dividing values close together
    // can spread them far apart.
    std::int64_t scale = 1, shift = 0;
    Plan plan = plan_for(distinct);
    while (distinct.size() > 3) {
        std::vector<std::int32_t> divided = distinct;
        const std::optional<LoneKind> lone = divide_out_lone_kind(divided);
        if (!lone)
            break;
        sort_distinct(divided);
        Plan divided_plan = plan_for(divided);
        if (divided_plan.cheapest() >= plan.cheapest())
            break;
        shift += scale * (lone->divisor - 1) * lone->value;
        scale *= lone->divisor;
        distinct = std::move(divided);
        plan = std::move(divided_plan);
    }

    const std::optional<std::int64_t> last = largest_unpayable(distinct, plan);
    if (!last)
        return TooCostly{};
    return std::max<std::int64_t>(scale * *last + shift, 0);
}

#include "calculation/count/moeglichkeiten.h"

#include "calculation/common/common_divisor.h"
#include "calculation/common/cost.h"
#include "calculation/count/count_by_closed_form.h"
#include "calculation/count/count_by_denumerant.h"
#include "calculation/count/count_by_enumeration.h"
#include "calculation/count/count_by_halving.h"
#include "calculation/count/count_by_partial_fractions.h"
#include "calculation/count/count_by_residues.h"
#include "calculation/count/count_by_table.h"
#include "calculation/common/lone_kind.h"
#include "calculation/common/crew.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <variant>
#include <vector>

namespace {

// About a second of word additions here at the most; the costliest inputs of
// the envelope (any amount for values adding up to 10 000, amounts up to
// 1 000 000 for any 100 values) need half of it.
constexpr std::uint64_t work_budget = 1'000'000'000;

// Passes over series that outgrow the processor's caches wait for memory: an
// addition there takes about three times as long, measured for the halving
// count on words and on residues alike. The weight counts in choosing a
// method and in admitting work; what the bound admitted before without it
// stays admitted.
constexpr std::uint64_t cached_words = std::uint64_t{1} << 21; // 16 MiB
constexpr std::uint64_t memory_bound_weight = 3;

std::uint64_t weighted_work(const Cost& cost)
{
    return saturating_product(cost.word_operations, cost.memory_words > cached_words ? memory_bound_weight : 1);
}

enum class Method {
    closed_form,
    denumerant,
    enumeration,
    halving,
    halving_modulo_primes,
    partial_fractions,
    table,
    table_modulo_primes,
    taking_out_largest
};

// What the choice between methods compares: their weighted work, with two
// corrections measured here. The additions on residues, in vector lanes and
// in blocks of passes that stay in the cache longer than the weight assumes,
// take 0.07 to 0.3 ns per weighted operation; the halving on words took 2.3
// to 5 times as long as on residues for 40 values of 10^3 to 10^5 at 10^8,
// at the same weighted estimate, so the residues count half. The partial
// fractions' passes are priced as they run beyond the caches (their
// arithmetic bounds them more than memory does, so their estimate takes no
// weight) and take 0.5 to 1 ns per estimated residue: they count 10 times as
// much, so that they are picked where they are faster by a margin, and
// wherever the others are beyond the bound. The denumerant, priced in the
// same residues, takes 0.12 to 0.52 ns for each, where the closed form's
// branches take 0.1 to 0.2 ns per word operation: it counts 4 times as much,
// so that where it is picked, it takes at most 1.3 times as long as the
// closed form would at its fastest.
constexpr std::uint64_t denumerant_weight = 4, partial_fractions_weight = 10;

std::uint64_t expected_time(Method method, std::uint64_t work)
{
    switch (method) {
    case Method::halving_modulo_primes:
    case Method::table_modulo_primes:
        return work / 2;
    case Method::denumerant:
        return saturating_product(work, denumerant_weight);
    case Method::partial_fractions:
        return saturating_product(work, partial_fractions_weight);
    default:
        return work;
    }
}

bool within_budgets(const Cost& cost)
{
    return cost.word_operations <= work_budget && cost.memory_words <= memory_budget_words;
}

// Whether the bound admitted the request before counting modulo primes and
// taking out kinds: one of the table, the halving and the enumeration on
// words within the budgets by their unweighted estimates.
bool admitted_on_words(std::span<const std::int32_t> kinds, std::int32_t amount)
{
    return within_budgets(count_by_enumeration_cost(kinds, amount)) ||
        within_budgets(count_by_halving_cost(kinds, amount)) || within_budgets(count_by_table_cost(kinds, amount));
}

// A request left after the reductions: sorted kinds, each at most the amount,
// greatest common divisor 1, none standing apart; amount >= 1.
struct Request {
    std::vector<std::int32_t> kinds;
    std::int32_t amount;
};

// The count itself when the reductions settle it (0 or 1), else what is left to count.
std::variant<Natural, Request> reduce(std::vector<std::int32_t> usable, std::int32_t amount)
{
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
        // Every way uses at least amount / largest coins, rounded up, and at
        // most amount / smallest: values close together at a large amount
        // often leave no whole number of coins between (3000000 ... 3000006
        // at 2147483647: 715 are too few and 716 too many).
        const auto [smallest, largest] = std::minmax_element(usable.begin(), usable.end());
        if ((std::int64_t{amount} + *largest - 1) / *largest > amount / *smallest)
            return Natural(0);
        const std::optional<LoneKind> lone = divide_out_lone_kind(usable);
        if (!lone)
            break;
        amount = amount_after(amount, *lone);
    }
    std::sort(usable.begin(), usable.end());
    return Request{std::move(usable), amount};
}

// What reducing a request and estimating its methods cost, in word operations:
// the halving's estimates walk about log2(amount) steps over all kinds.
std::uint64_t overhead(std::size_t kinds, std::int32_t amount)
{
    return 64 * (kinds + 1) * (std::bit_width(static_cast<std::uint32_t>(amount)) + 1);
}

// Estimating requests left by taking out a kind, all of them together, at
// the most: a list of many kinds that each fit a few times would otherwise
// branch into ever more requests before any is counted. Within it the plan
// is the same on every run; beyond it nothing more is taken out.
constexpr std::uint64_t planning_budget = 100'000'000;

struct PlannedPart;

// How to count a request: a method and its cost; for the denumerant, the
// number of kinds it closes the branches with; for taking out the largest
// kind, the requests its uses leave with their plans, and the sum of the
// counts that the reductions settle at once.
struct Plan {
    Method method;
    Cost cost;
    std::vector<PlannedPart> parts;
    Natural settled;
    std::size_t closing = 0;
};

struct PlannedPart {
    Request request;
    Plan plan;
};

// The cheapest plan by weighted work within work_limit (unlimited when the
// request was admitted on words), if any; its cost counts weighted work.
std::optional<Plan> plan(const Request& request, std::uint64_t work_limit, std::uint64_t& planning_left,
                         bool admitted_on_words = false);

// Taking out the largest kind v: each number u of its uses leaves the others
// to pay amount - u v, a request of its own. Worth it when v fits only a few
// times; the cost is the sum of theirs, nullopt once it exceeds work_limit.
std::optional<Plan> plan_taking_out_largest(const Request& request, std::uint64_t work_limit,
                                            std::uint64_t& planning_left)
{
    const std::span<const std::int32_t> others(request.kinds.begin(), request.kinds.end() - 1);
    const std::int32_t largest = request.kinds.back();
    const std::uint64_t uses = static_cast<std::uint64_t>(request.amount / largest) + 1;
    const std::uint64_t each = overhead(others.size(), request.amount);
    if (uses * each > std::min(work_limit, planning_left))
        return std::nullopt;
    Plan taking_out{Method::taking_out_largest, {.word_operations = 0, .memory_words = 0}, {}, {}};
    Cost& total = taking_out.cost;
    for (std::int64_t rest = request.amount; rest >= 0; rest -= largest) {
        total.word_operations += each;
        planning_left -= std::min(planning_left, each);
        auto left = reduce({others.begin(), others.end()}, static_cast<std::int32_t>(rest));
        if (auto* part = std::get_if<Request>(&left)) {
            if (total.word_operations > work_limit)
                return std::nullopt;
            std::optional<Plan> part_plan = plan(*part, work_limit - total.word_operations, planning_left);
            if (!part_plan)
                return std::nullopt;
            total.word_operations += part_plan->cost.word_operations;
            total.memory_words = std::max(total.memory_words, part_plan->cost.memory_words);
            taking_out.parts.push_back({std::move(*part), std::move(*part_plan)});
        } else {
            taking_out.settled += std::get<Natural>(left);
        }
        if (total.word_operations > work_limit)
            return std::nullopt;
    }
    return taking_out;
}

std::optional<Plan> plan(const Request& request, std::uint64_t work_limit, std::uint64_t& planning_left,
                         bool admitted_on_words)
{
    const auto& kinds = request.kinds;
    const std::int32_t amount = request.amount;
    const Plan direct[] = {
        {Method::closed_form, count_by_closed_form_cost(kinds, amount, work_limit, planning_left), {}, {}},
        {Method::enumeration, count_by_enumeration_cost(kinds, amount), {}, {}},
        {Method::halving, count_by_halving_cost(kinds, amount), {}, {}},
        {Method::halving_modulo_primes, count_by_halving_modulo_primes_cost(kinds, amount), {}, {}},
        {Method::partial_fractions,
         count_by_partial_fractions_cost(kinds, amount,
                                         admitted_on_words ? std::numeric_limits<std::uint64_t>::max() : work_limit),
         {},
         {}},
        {Method::table, count_by_table_cost(kinds, amount), {}, {}},
        {Method::table_modulo_primes, count_by_table_modulo_primes_cost(kinds, amount), {}, {}},
    };
    std::optional<Plan> cheapest;
    std::uint64_t cheapest_time = 0;
    const auto consider = [&](Plan method) {
        if (method.method != Method::partial_fractions && method.method != Method::denumerant)
            method.cost.word_operations = weighted_work(method.cost);
        const bool affordable = (admitted_on_words || method.cost.word_operations <= work_limit) &&
            method.cost.memory_words <= memory_budget_words;
        const std::uint64_t time = expected_time(method.method, method.cost.word_operations);
        if (affordable && (!cheapest || time < cheapest_time)) {
            cheapest = method;
            cheapest_time = time;
        }
    };
    for (const Plan& method : direct)
        consider(method);
    // The denumerant last, within what would make it the choice: it counts
    // its branches for several numbers of closing kinds, from the planning
    // left, which the many requests that taking out a kind plans share (20
    // values of 10^6 to 10^9 at 10^8 that the closed form counts in 8 ms
    // had taken 16 ms, planning the denumerant's branches in vain).
    const std::uint64_t denumerant_limit =
        cheapest ? std::min(work_limit, cheapest_time / denumerant_weight) : work_limit;
    const DenumerantCost denumerant = count_by_denumerant_cost(kinds, amount, denumerant_limit, planning_left);
    consider({Method::denumerant, denumerant.cost, {}, {}, denumerant.closing});
    if (kinds.size() >= 2) {
        const std::uint64_t limit = cheapest ? cheapest->cost.word_operations : work_limit;
        std::optional<Plan> taking_out = plan_taking_out_largest(request, limit, planning_left);
        if (taking_out && taking_out->cost.word_operations < limit)
            cheapest = std::move(taking_out);
    }
    return cheapest;
}

Natural count(const Request& request, const Plan& plan, unsigned threads)
{
    const auto& kinds = request.kinds;
    const std::int32_t amount = request.amount;
    switch (plan.method) {
    case Method::closed_form:
        return count_by_closed_form(kinds, amount);
    case Method::denumerant:
        // Its estimate counts residue additions, as the partial fractions' does.
        return count_by_denumerant(
            kinds, amount, plan.closing,
            plan.cost.word_operations >= residue_additions_worth_a_thread / residue_additions_per_word ? threads : 1);
    case Method::enumeration:
        return count_by_enumeration(kinds, amount);
    case Method::halving:
        return count_by_halving(kinds, amount);
    case Method::halving_modulo_primes:
        return count_by_halving_modulo_primes(kinds, amount, threads);
    case Method::partial_fractions:
        return count_by_partial_fractions(kinds, amount, threads);
    case Method::table:
        return count_by_table(kinds, amount);
    case Method::table_modulo_primes:
        return count_by_table_modulo_primes(kinds, amount, threads);
    case Method::taking_out_largest:
        break;
    }
    Natural total = plan.settled;
    for (const PlannedPart& part : plan.parts)
        total += count(part.request, part.plan, threads);
    return total;
}

} // namespace

std::optional<Natural> Moeglichkeiten(std::span<const std::int32_t> kinds, std::int32_t amount)
{
    return Moeglichkeiten(kinds, amount, default_calculation_threads());
}

std::optional<Natural> Moeglichkeiten(std::span<const std::int32_t> kinds, std::int32_t amount, unsigned threads)
{
    if (kinds.empty())
        return Natural(0);
    const auto reduced = reduce({kinds.begin(), kinds.end()}, amount);
    if (const auto* settled = std::get_if<Natural>(&reduced))
        return *settled;
    const auto& request = std::get<Request>(reduced);
    std::uint64_t planning_left = planning_budget;
    const std::optional<Plan> cheapest =
        plan(request, work_budget, planning_left, admitted_on_words(request.kinds, request.amount));
    if (!cheapest)
        return std::nullopt;
    return count(request, *cheapest, threads);
}

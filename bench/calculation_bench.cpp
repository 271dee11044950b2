// The count and the search on growing inputs: the count by the method the
// program picks, by each of its two methods on words, and by the plain
// recursion, as far as each finishes; the slowest counts the bound admits; the search beside the plain search and
// beside Debian's `frobby frobdyn`, an external solver run as a process on the same lists; Round Robin and the lattice
// method side by side, for the rate between them.

#include "calculation/search/frobeniuszahl.h"
#include "calculation/common/common_divisor.h"
#include "calculation/count/count_by_closed_form.h"
#include "calculation/count/count_by_denumerant.h"
#include "calculation/count/count_by_halving.h"
#include "calculation/count/count_by_table.h"
#include "calculation/common/crew.h"
#include "calculation/search/lattice/lattice_frobenius.h"
#include "calculation/count/residue_series.h"
#include "calculation/count/simple_poles.h"
#include "calculation/search/round_robin.h"
#include "calculation/search/level_sets.h"
#include "calculation/count/moeglichkeiten.h"
#include "calculation/common/table_memory.h"
#include "plain_recursion.h"
#include "work_bound_cases.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::int32_t> us_coins{1, 5, 10, 25, 50};
const std::vector<std::int32_t> euro_coins{1, 2, 5, 10, 20, 50, 100, 200};
constexpr auto unlimited = std::numeric_limits<std::uint64_t>::max();

// 10^3, 10^4, ... up to `largest` and the largest amount there is, 2^31 - 1.
void amounts_up_to(benchmark::internal::Benchmark* b, std::int64_t largest)
{
    for (std::int64_t a = 1000; a <= largest; a *= 10)
        b->Arg(a);
    if (largest > 1'000'000'000)
        b->Arg(2147483647);
    b->Unit(benchmark::kMicrosecond);
}

void count(benchmark::State& state, const std::vector<std::int32_t>& coins)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Moeglichkeiten(coins, static_cast<std::int32_t>(state.range(0))));
}

void count_halving(benchmark::State& state, const std::vector<std::int32_t>& coins)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(count_by_halving(coins, static_cast<std::int32_t>(state.range(0))));
}

void count_table(benchmark::State& state, const std::vector<std::int32_t>& coins)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(count_by_table(coins, static_cast<std::int32_t>(state.range(0))));
}

void count_plain(benchmark::State& state, const std::vector<std::int32_t>& coins)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRecursion(coins, unlimited).ways(state.range(0)));
}

BENCHMARK_CAPTURE(count, us, us_coins)->Apply([](auto* b) { amounts_up_to(b, 2147483647); });
BENCHMARK_CAPTURE(count, euro, euro_coins)->Apply([](auto* b) { amounts_up_to(b, 2147483647); });
BENCHMARK_CAPTURE(count_halving, us, us_coins)->Apply([](auto* b) { amounts_up_to(b, 2147483647); });
BENCHMARK_CAPTURE(count_halving, euro, euro_coins)->Apply([](auto* b) { amounts_up_to(b, 2147483647); });
BENCHMARK_CAPTURE(count_table, us, us_coins)->Apply([](auto* b) { amounts_up_to(b, 10'000'000); });
BENCHMARK_CAPTURE(count_table, euro, euro_coins)->Apply([](auto* b) { amounts_up_to(b, 10'000'000); });
// The closed form's cost a branch: four values near 10^5 at 2^31 - 1 (about
// 21 000 branches, moduli near 10^5) and thirteen of 10^6 to 5 * 10^7 at 10^8
// (130 810, moduli near 10^6); items are branches.
void count_closed_form(benchmark::State& state, std::vector<std::int32_t> kinds, std::int32_t amount,
                       std::int64_t branches)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(count_by_closed_form(kinds, amount));
    state.SetItemsProcessed(state.iterations() * branches);
}

BENCHMARK_CAPTURE(count_closed_form, four_near_1e5, std::vector<std::int32_t>{99991, 100003, 100019, 100043},
                  2147483647, 2147483647 / 100043 + 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(count_closed_form, thirteen_at_1e8,
                  std::vector<std::int32_t>{1179164, 1208744, 1281660, 2570941, 3511805, 5109403, 9023923, 9449934,
                                            13805265, 24813132, 33936850, 37779682, 48032045},
                  100000000, 130810)
    ->Unit(benchmark::kMillisecond);

// The denumerant's cost a branch: eight values of 10^6 to 10^9 at 2^31 - 1,
// the four smallest closing 31 325 branches, one thread; items are branches,
// the four kinds' passes included.
void count_denumerant(benchmark::State& state)
{
    const std::vector<std::int32_t> kinds{1946467, 2785512, 3047324, 5314076, 13967899, 23985217, 400412782, 428242660};
    for (auto _ : state)
        benchmark::DoNotOptimize(count_by_denumerant(kinds, 2147483647, 4, 1));
    state.SetItemsProcessed(state.iterations() * 31'325);
}

BENCHMARK(count_denumerant)->Unit(benchmark::kMillisecond);

// One kind's simple poles modulo a prime beside nine other kinds, whose steps
// lie anywhere in its period: within the caches (10^5) and beyond (10^7);
// items are the residues their estimate counts.
void simple_poles_rate(benchmark::State& state)
{
    const auto period = static_cast<std::int32_t>(state.range(0));
    std::vector<std::int32_t> kinds{period};
    for (std::int32_t k = 1; k <= 9; ++k)
        kinds.push_back(period + 1 + static_cast<std::int32_t>(std::int64_t{period} * (2 * k + 1) / 23));
    for (auto _ : state)
        benchmark::DoNotOptimize(SimplePoles(kinds, 0, 2147483629)(2147483647));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(SimplePoles::work(kinds, 0)));
}

BENCHMARK(simple_poles_rate)->Arg(100'003)->Arg(10'000'019)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(count_plain, us, us_coins)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(count_plain, euro, euro_coins)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// The slowest counts the bound admits (tests/work_bound_cases.h), side by side:
// by the program on all the processor's threads, on one, and by the halving on
// words, the method it picked for them before counting modulo primes.
void count_threads(benchmark::State& state, const std::vector<std::int32_t>& coins, unsigned threads)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Moeglichkeiten(coins, static_cast<std::int32_t>(state.range(0)), threads));
}

const bool slowest_counts_registered = [] {
    benchmark::AddCustomContext("residues in", residue_vector_unit());
    for (const WorkBoundCase& c : work_bound_cases()) {
        static const std::set<std::string> slowest{"twenty_values_up_to_100000",  "four_small_two_above_4000000",
                                                   "eight_values_up_to_1000000",  "ten_primes_10007_to_99991",
                                                   "one_to_hundred_2147483647",   "two_small_three_above_4000000",
                                                   "two_small_four_above_300000", "six_small_two_above_2000000"};
        if (!slowest.contains(c.name))
            continue;
        std::vector<std::int32_t> coins;
        std::istringstream values(c.coins);
        for (std::int32_t v; values >> v;)
            coins.push_back(v);
        std::sort(coins.begin(), coins.end());
        const std::int64_t amount = std::stoll(c.amount);
        const std::string list = "/" + c.name;
        benchmark::RegisterBenchmark(("count" + list).c_str(), count_threads, coins, default_calculation_threads())
            ->Arg(amount)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("count_one_thread" + list).c_str(), count_threads, coins, 1u)
            ->Arg(amount)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("count_halving" + list).c_str(), count_halving, coins)
            ->Arg(amount)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// The floor under Round Robin's sweeps on a table of one byte a cell: one
// pass reading and writing each of 10^8 cells, on one thread and on two.
void table_pass_floor(benchmark::State& state)
{
    constexpr std::size_t cells = 100'000'000;
    const Table<std::uint8_t> table = allocate_table<std::uint8_t>(cells);
    std::fill_n(table.get(), cells, std::uint8_t{200});
    Crew crew(static_cast<std::size_t>(state.range(0)));
    std::uint8_t add = 1;
    for (auto _ : state) {
        auto pass = [&, add](std::size_t s) {
            std::uint8_t* __restrict cell = table.get() + cells * s / crew.threads();
            const std::size_t count = cells / crew.threads();
            for (std::size_t i = 0; i < count; ++i)
                cell[i] = std::min(cell[i], static_cast<std::uint8_t>(cell[i] + add));
        };
        crew.share(crew.threads(), pass);
        ++add;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(table_pass_floor)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// `count` random values from [top / 2, top] without a common divisor, sorted.
std::vector<std::int32_t> drawn_up_to(std::int64_t top, std::int64_t count)
{
    std::mt19937 random(static_cast<unsigned>(count));
    std::uniform_int_distribution<std::int32_t> value(static_cast<std::int32_t>(top / 2),
                                                      static_cast<std::int32_t>(top));
    std::vector<std::int32_t> values;
    while (std::ssize(values) < count || common_divisor(values) != 1) {
        values.push_back(value(random));
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        if (std::ssize(values) > count)
            values.clear();
    }
    return values;
}

// Round Robin on one-byte cells below the answer for the eight smallest, as
// Frobeniuszahl takes it, and on two-byte cells below a bound 300 m higher:
// 11 and 20 random values from [M/2, M]; the time a value and cell beside
// table_pass_floor's.
void round_robin_below_rate(benchmark::State& state)
{
    const std::vector<std::int32_t> values = drawn_up_to(state.range(0), state.range(1));
    StepBudget ample(unlimited);
    const std::int64_t bound =
        *frobenius_by_lattice(std::span(values).first(8), ample) + 300 * std::int64_t{values.front()} * state.range(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(round_robin_below(values, bound, 2));
    const double cell_steps = static_cast<double>(values.front()) * static_cast<double>(values.size() - 1);
    state.counters["ns_a_cell_and_value"] = benchmark::Counter(
        cell_steps * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(round_robin_below_rate)
    ->ArgsProduct({{100'000'000, 200'000'000}, {11, 20}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The quotients' sets on two threads, 12, 40 and 100 random values from
// [M/2, M]: sets within the cache at 10^8, beyond it at 10^9; the time a
// word of the sets beside the words spent.
void level_sets_rate(benchmark::State& state)
{
    const std::vector<std::int32_t> values = drawn_up_to(state.range(0), state.range(1));
    std::uint64_t words = 0;
    for (auto _ : state) {
        StepBudget ample(unlimited);
        benchmark::DoNotOptimize(frobenius_by_level_sets(values, ample, 2));
        words = unlimited - ample.left();
    }
    state.counters["ns_a_word"] = benchmark::Counter(
        static_cast<double>(words) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(level_sets_rate)
    ->ArgsProduct({{100'000'000, 1'000'000'000}, {12, 40, 100}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// `count` values from `smallest` on, one apart.
std::vector<std::int32_t> consecutive(std::int64_t smallest, int count)
{
    std::vector<std::int32_t> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values.push_back(static_cast<std::int32_t>(smallest + i));
    return values;
}

void search(benchmark::State& state, int count)
{
    const auto values = consecutive(state.range(0), count);
    for (auto _ : state)
        benchmark::DoNotOptimize(Frobeniuszahl(values));
}

void search_plain(benchmark::State& state, int count)
{
    const auto values = consecutive(state.range(0), count);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainRecursion(values, unlimited).largest_unpayable());
}

// Runs `frobby frobdyn` on the list, process start included; the benchmark
// is skipped where frobby isn't installed (scripts/bench.sh installs it).
void search_frobby(benchmark::State& state, int count)
{
    std::string input;
    for (std::int32_t v : consecutive(state.range(0), count))
        input += std::to_string(v) + ' ';
    const std::string command = "echo '" + input + "' | frobby frobdyn 2>/dev/null";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILE* frobby = popen(command.c_str(), "r");
        char answer[64] = "";
        const bool read = frobby && std::fgets(answer, sizeof answer, frobby);
        if (frobby)
            pclose(frobby);
        if (!read) {
            state.SkipWithError("frobby frobdyn did not answer");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(answer);
    }
}

// Round Robin's time per word operation of its estimate and the lattice
// method's per step, on the same lists: what a step may count as, so that the
// lattice method given Round Robin's estimate takes no longer than Round
// Robin. Consecutive values (range(2) == 0) take their short steps through
// the table together, Round Robin's fastest per estimated operation; random
// ones (seeded from range(2), from [smallest, 2 * smallest)) its usual.
std::vector<std::int32_t> rate_list(const benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const std::int64_t smallest = state.range(1);
    if (state.range(2) == 0)
        return consecutive(smallest, count);
    std::mt19937 random(static_cast<std::uint32_t>(state.range(2)));
    std::uniform_int_distribution<std::int64_t> value(smallest + 1, 2 * smallest - 1);
    for (;;) {
        std::vector<std::int32_t> values{static_cast<std::int32_t>(smallest)};
        while (values.size() < static_cast<std::size_t>(count))
            values.push_back(static_cast<std::int32_t>(value(random)));
        std::sort(values.begin(), values.end());
        if (std::adjacent_find(values.begin(), values.end()) == values.end() && common_divisor(values) == 1)
            return values;
    }
}

void round_robin_rate(benchmark::State& state)
{
    const auto values = rate_list(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(round_robin(values));
    state.counters["per_estimated_operation"] =
        benchmark::Counter(static_cast<double>(round_robin_cost(values).word_operations),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void lattice_rate(benchmark::State& state)
{
    const auto values = rate_list(state);
    std::uint64_t steps = 0;
    for (auto _ : state) {
        StepBudget budget(unlimited);
        benchmark::DoNotOptimize(frobenius_by_lattice(values, budget));
        steps = unlimited - budget.left();
    }
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void rate_lists(benchmark::internal::Benchmark* b)
{
    for (int count : {4, 8, 12, 16})
        b->Args({count, 10'000'000, 0});
    for (int count : {4, 6, 8, 10})
        for (std::int64_t smallest : {1'000'000, 10'000'000})
            b->Args({count, smallest, 1});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(round_robin_rate)->Apply(rate_lists);
BENCHMARK(lattice_rate)->Apply(rate_lists);

void smallest_values(benchmark::internal::Benchmark* b, std::initializer_list<std::int64_t> values)
{
    for (std::int64_t m : values)
        b->Arg(m);
    b->Unit(benchmark::kMillisecond);
}

// frobby frobdyn takes about a minute for five values from 10 000, so it stops
// there; ours go on to 10 000 000 (Round Robin) or 10^9 (three values).
BENCHMARK_CAPTURE(search, five, 5)->Apply([](auto* b) {
    smallest_values(b, {1000, 3000, 10'000, 100'000, 1'000'000, 10'000'000});
});
BENCHMARK_CAPTURE(search, hundred, 100)->Apply([](auto* b) {
    smallest_values(b, {1000, 3000, 10'000, 100'000, 1'000'000, 10'000'000});
});
BENCHMARK_CAPTURE(search, three, 3)->Apply([](auto* b) {
    smallest_values(b, {1000, 1'000'000, 1'000'000'000, 2'147'483'645});
});
BENCHMARK_CAPTURE(search_frobby, five, 5)->Apply([](auto* b) {
                                             smallest_values(b, {1000, 3000, 10'000});
                                         }) -> UseManualTime();
BENCHMARK_CAPTURE(search_frobby, hundred, 100)->Apply([](auto* b) {
                                                  smallest_values(b, {1000, 3000});
                                              }) -> UseManualTime();
BENCHMARK_CAPTURE(search_plain, five, 5)->Arg(47)->Arg(97)->Unit(benchmark::kMillisecond);

} // namespace

// One count or search in a process of its own, for measuring peak memory
// from outside (scripts/bench.sh runs it under /usr/bin/time).
// Usage: calculation_run METHOD AMOUNT VALUE...
//   METHOD: count, count_one_thread, count_by_table, count_by_halving,
//   count_by_closed_form or count_by_partial_fractions (values sorted here,
//   common divisor 1), count_plain, search, or
//   round_robin, the search's method on the sorted distinct values with AMOUNT
//   threads (values as Round Robin takes them: no lone kind, smallest >= 2), or
//   lattice, the search's lattice method on them with a budget of AMOUNT
//   million steps (0: unbounded), printing the answer and the steps spent

#include "calculation/search/frobeniuszahl.h"
#include "calculation/count/count_by_closed_form.h"
#include "calculation/count/count_by_halving.h"
#include "calculation/count/count_by_partial_fractions.h"
#include "calculation/count/count_by_table.h"
#include "calculation/search/lattice/lattice_frobenius.h"
#include "calculation/search/round_robin.h"
#include "calculation/count/moeglichkeiten.h"
#include "plain_recursion.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: calculation_run METHOD AMOUNT VALUE...\n", stderr);
        return 2;
    }
    const std::string method = argv[1];
    const auto amount = static_cast<std::int32_t>(std::atol(argv[2]));
    std::vector<std::int32_t> values;
    for (int i = 3; i < argc; ++i)
        values.push_back(static_cast<std::int32_t>(std::atol(argv[i])));

    std::string answer = "zu aufwendig";
    if (method == "count") {
        if (const auto ways = Moeglichkeiten(values, amount))
            answer = ways->to_decimal();
    } else if (method == "count_one_thread") {
        if (const auto ways = Moeglichkeiten(values, amount, 1))
            answer = ways->to_decimal();
    } else if (method == "count_by_table") {
        answer = count_by_table(values, amount).to_decimal();
    } else if (method == "count_by_halving") {
        answer = count_by_halving(values, amount).to_decimal();
    } else if (method == "count_by_closed_form") {
        std::sort(values.begin(), values.end());
        answer = count_by_closed_form(values, amount).to_decimal();
    } else if (method == "count_by_partial_fractions") {
        std::sort(values.begin(), values.end());
        answer = count_by_partial_fractions(values, amount, 2).to_decimal();
    } else if (method == "count_plain") {
        answer = std::to_string(*PlainRecursion(values, std::numeric_limits<std::uint64_t>::max()).ways(amount));
    } else if (method == "search") {
        const FrobeniusAnswer last = Frobeniuszahl(values);
        if (const auto* number = std::get_if<std::int64_t>(&last))
            answer = std::to_string(*number);
    } else if (method == "round_robin") {
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        answer = std::to_string(round_robin(values, static_cast<std::size_t>(amount)));
    } else if (method == "lattice") {
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        const std::uint64_t given =
            amount > 0 ? std::uint64_t(amount) * 1'000'000 : std::numeric_limits<std::uint64_t>::max();
        StepBudget budget(given);
        if (const auto number = frobenius_by_lattice(values, budget))
            answer = std::to_string(*number);
        std::printf("%llu steps: ", static_cast<unsigned long long>(given - budget.left()));
    } else {
        std::fprintf(stderr, "unknown method %s\n", method.c_str());
        return 2;
    }
    std::puts(answer.c_str());
}

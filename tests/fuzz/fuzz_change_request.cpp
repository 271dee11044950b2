// The whole request on two arbitrary byte strings: the amount text is the
// input up to its first newline, the coin text all that follows it.
//
// A failure must carry the message of the first failing step: the amount
// first, then the coin tokens in order, each refused as the 101st before it is
// converted and converted before its value is checked; nothing is delivered.
// Otherwise the ways text and then the search text are delivered, agree with
// the slow references whenever one of them finishes within its budget (for
// the count at large amounts, the walk down to the two smallest values), and
// "zu aufwendig" is never the answer for inputs as small as the references'.
// The counts by partial fractions and by the denumerant, which the request
// picks only for huge counts or few large values at large amounts, are also
// checked on their own against the table modulo a prime.

#include "calculation/change_request.h"
#include "calculation/count/count_by_denumerant.h"
#include "calculation/count/count_by_partial_fractions.h"
#include "answer_texts.h"
#include "calculation/muenzwerte.h"
#include "count_by_pairs.h"
#include "count_modulo_prime.h"
#include "fuzz_check.h"
#include "plain_recursion.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/int_conversion.h"
#include "str_to_int_reference.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

// Amounts and smallest values up to this are always answered exactly.
constexpr std::int64_t always_answered = 10'000;
constexpr std::uint64_t plain_call_budget = 200'000;
constexpr std::int64_t plain_depth_limit = 10'000;    // frames of the plain recursion
constexpr std::int64_t table_work_limit = 4'000'000;  // amounts times kinds
constexpr std::uint64_t pairs_branch_limit = 100'000; // rests paid by the two smallest values
constexpr std::uint64_t residue_methods_work_limit = 20'000'000;

struct Reading {
    std::string failure; // empty: the request answers
    bool conversion_failure = false;
    std::int32_t amount = 0;
    std::vector<std::int32_t> values;
};

Reading failed(const std::string& message, bool conversion)
{
    return {message, conversion, 0, {}};
}

std::string not_an_integer(std::string_view text)
{
    return "'" + std::string(text) + "' ist kein gültiger Integerwert";
}

// The request's reading of its two texts, step by step as the rules give it.
Reading read_request(std::string_view coins, std::string_view amount_text)
{
    const auto amount = str_to_int_reference(amount_text);
    if (!amount)
        return failed(not_an_integer(amount_text), true);
    Reading reading{.amount = *amount};
    for (;;) { // every space ends one token, and so does the end of the text
        const std::size_t space = coins.find(' ');
        const std::string_view token = coins.substr(0, space);
        if (reading.values.size() == Muenztabelle::capacity)
            return failed("Es sind höchstens 100 Münzwerte erlaubt", false);
        const auto value = str_to_int_reference(token);
        if (!value)
            return failed(not_an_integer(token), true);
        if (*value < 1)
            return failed("'" + std::string(token) + "' ist kein gültiger Münzwert, erlaubt sind Werte ab 1", false);
        reading.values.push_back(*value);
        if (space == std::string_view::npos)
            return reading;
        coins.remove_prefix(space + 1);
    }
}

std::string search_text(std::int64_t last)
{
    return last == 0 ? "Jeder Betrag kann gewechselt werden." : "Frobeniuszahl: " + std::to_string(last);
}

// Marks the payable amounts one after another until a run as long as the
// smallest value; std::nullopt beyond `limit` amounts.
std::optional<std::int64_t> largest_unpayable_by_marking(const std::vector<std::int32_t>& values, std::int64_t limit)
{
    const std::int64_t smallest = *std::min_element(values.begin(), values.end());
    std::vector<bool> payable{true};
    std::int64_t last = 0;
    for (std::int64_t x = 1, run = 0; run < smallest; ++x) {
        if (x > limit)
            return std::nullopt;
        const bool paid =
            std::any_of(values.begin(), values.end(), [&](std::int64_t v) { return v <= x && payable[x - v]; });
        payable.push_back(paid);
        run = paid ? run + 1 : 0;
        if (!paid)
            last = x;
    }
    return last;
}

void check_ways(const Reading& r, const std::string& delivered)
{
    if (delivered == too_costly_ways) {
        fuzz_check(r.amount > always_answered, "small amounts are always counted", delivered);
        return;
    }
    const std::optional<std::string> count = stated_count(delivered);
    fuzz_check(count.has_value(), "the ways text has its form", delivered);

    const std::int64_t smallest = *std::min_element(r.values.begin(), r.values.end());
    std::optional<std::uint64_t> plain;
    if (r.amount / smallest <= plain_depth_limit)
        plain = PlainRecursion(r.values, plain_call_budget).ways(r.amount);
    if (plain) {
        fuzz_check(*count == std::to_string(*plain), "the count agrees with the plain recursion",
                   delivered + " instead of " + std::to_string(*plain));
    } else if (auto residue = modulo_prime::count(r.values, r.amount, table_work_limit)) {
        fuzz_check(modulo_prime::residue(*count) == *residue, "the count agrees with the table modulo a prime",
                   delivered);
    } else if (auto walked = by_pairs::count(r.values, r.amount, pairs_branch_limit)) {
        fuzz_check(*count == std::to_string(*walked), "the count agrees with the walk down to two values",
                   delivered + " instead of " + std::to_string(*walked));
    }
}

void check_residue_methods(const Reading& r)
{
    std::vector<std::int32_t> kinds;
    std::copy_if(r.values.begin(), r.values.end(), std::back_inserter(kinds),
                 [&](std::int32_t v) { return v <= r.amount; });
    std::sort(kinds.begin(), kinds.end());
    if (r.amount < 1 || kinds.size() < 2 || std::accumulate(kinds.begin(), kinds.end(), 0, std::gcd<int, int>) != 1)
        return;
    const bool by_partial_fractions =
        count_by_partial_fractions_cost(kinds, r.amount).word_operations <= residue_methods_work_limit;
    std::uint64_t planning = residue_methods_work_limit;
    const DenumerantCost denumerant = count_by_denumerant_cost(kinds, r.amount, residue_methods_work_limit, planning);
    const bool by_denumerant = denumerant.cost.word_operations <= residue_methods_work_limit;
    if (!by_partial_fractions && !by_denumerant)
        return;
    const auto residue = modulo_prime::count(kinds, r.amount, table_work_limit);
    if (!residue)
        return;
    if (by_partial_fractions) {
        const std::string count = count_by_partial_fractions(kinds, r.amount, 2).to_decimal();
        fuzz_check(modulo_prime::residue(count) == *residue, "partial fractions agree with the table modulo a prime",
                   count);
    }
    if (by_denumerant) {
        const std::string count = count_by_denumerant(kinds, r.amount, denumerant.closing, 2).to_decimal();
        fuzz_check(modulo_prime::residue(count) == *residue, "the denumerant agrees with the table modulo a prime",
                   count);
    }
}

void check_search(const Reading& r, const std::string& delivered)
{
    const std::int32_t divisor = std::accumulate(r.values.begin(), r.values.end(), 0,
                                                 [](std::int32_t g, std::int32_t v) { return std::gcd(g, v); });
    if (divisor > 1) {
        fuzz_check(delivered == "Frobeniuszahl: keine (ggT = " + std::to_string(divisor) + ")",
                   "a common divisor is named", delivered);
        return;
    }
    const std::int64_t smallest = *std::min_element(r.values.begin(), r.values.end());
    std::optional<std::int64_t> expected = PlainRecursion(r.values, plain_call_budget).largest_unpayable();
    if (!expected)
        expected = largest_unpayable_by_marking(r.values, table_work_limit / std::ssize(r.values));

    if (expected) {
        fuzz_check(delivered == search_text(*expected), "the search text agrees with the reference",
                   delivered + " instead of " + search_text(*expected));
    } else if (delivered == too_costly_search) {
        fuzz_check(smallest > always_answered, "small values are always searched", delivered);
    } else {
        fuzz_check(is_search_text(delivered), "the search text has its form", delivered);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view amount_text = input.substr(0, newline);
    const std::string_view coin_text = newline == std::string_view::npos ? "" : input.substr(newline + 1);
    const Reading expected = read_request(coin_text, amount_text);

    std::vector<std::string> ways, search;
    const AnswerSink deliver_ways = [&](const std::string& text) {
        fuzz_check(search.empty(), "the ways text comes before the search text");
        ways.push_back(text);
    };
    const AnswerSink deliver_search = [&](const std::string& text) { search.push_back(text); };
    try {
        change_request(coin_text, amount_text, deliver_ways, deliver_search);
    } catch (const Exception& e) {
        fuzz_check(!expected.failure.empty(), "fails only on bad input", e.Message());
        fuzz_check(e.Message() == expected.failure, "the failure names the first failing step",
                   e.Message() + " instead of " + expected.failure);
        fuzz_check((dynamic_cast<const EConvertError*>(&e) != nullptr) == expected.conversion_failure,
                   "a text that is not an integer, and only such a text, is an EConvertError", e.Message());
        fuzz_check(ways.empty() && search.empty(), "a failure delivers nothing");
        return 0;
    }
    fuzz_check(expected.failure.empty(), "fails on bad input", "expected: " + expected.failure);
    fuzz_check(ways.size() == 1 && search.size() == 1, "each text is delivered once");
    for (std::size_t i = 0; i < expected.values.size(); ++i)
        fuzz_check(Muenzwerte[static_cast<int>(i) + 1] == expected.values[i], "the coin table holds the values typed",
                   "entry " + std::to_string(i + 1));
    check_ways(expected, ways[0]);
    check_residue_methods(expected);
    check_search(expected, search[0]);
    return 0;
}

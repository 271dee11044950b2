// Every request in work_bound_cases.h ends (CTest's timeout is the guard
// against a hang) with texts of the right form, "zu aufwendig" being one of
// them. An answer must be right: checked against the case's closed form, and
// the count also against a reference modulo a prime where one is cheap.

#include "answer_texts.h"
#include "calculation/change_request.h"
#include "count_modulo_prime.h"
#include "platform/runtime/int_conversion.h"
#include "work_bound_cases.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

constexpr std::int64_t table_work_limit = 20'000'000; // amounts times kinds

std::vector<std::int32_t> values_of(const std::string& coins)
{
    std::vector<std::int32_t> values;
    std::istringstream tokens(coins);
    for (std::string token; tokens >> token;)
        values.push_back(StrToInt(token));
    return values;
}

class WorkBoundTest : public testing::TestWithParam<WorkBoundCase> {};

TEST_P(WorkBoundTest, EndsWithTheAnswerOrTooCostly)
{
    const WorkBoundCase& c = GetParam();
    std::string ways, search;
    change_request(
        c.coins, c.amount, [&](const std::string& text) { ways = text; },
        [&](const std::string& text) { search = text; });

    if (ways != too_costly_ways) {
        const std::optional<std::string> count = stated_count(ways);
        ASSERT_TRUE(count) << ways;
        if (!c.ways.empty()) {
            EXPECT_EQ(ways, c.ways);
        }
        if (auto expected = modulo_prime::count(values_of(c.coins), StrToInt(c.amount), table_work_limit)) {
            EXPECT_EQ(modulo_prime::residue(*count), *expected) << ways;
        }
    }
    if (search != too_costly_search) {
        if (!c.search.empty()) {
            EXPECT_EQ(search, c.search);
        } else {
            EXPECT_TRUE(is_search_text(search)) << search;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WorstCases, WorkBoundTest, testing::ValuesIn(work_bound_cases()),
                         [](const auto& info) { return info.param.name; });

} // namespace

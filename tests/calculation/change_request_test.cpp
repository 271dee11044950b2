#include "calculation/change_request.h"

#include "calculation/muenzwerte.h"
#include "platform/runtime/exception.h"
#include "request_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ChangeRequestTest : public testing::TestWithParam<RequestCase> {
protected:
    // Everything the request delivered, in order, with its channel.
    std::vector<std::string> delivered;
    AnswerSink ways = [this](const std::string& text) { delivered.push_back("ways: " + text); };
    AnswerSink search = [this](const std::string& text) { delivered.push_back("search: " + text); };
};

TEST_P(ChangeRequestTest, AnswersOrFailsBeforeDeliveringAnything)
{
    const RequestCase& c = GetParam();
    if (!c.ways.empty()) {
        change_request(c.coins, c.amount, ways, search);
        EXPECT_EQ(delivered, (std::vector<std::string>{"ways: " + c.ways, "search: " + c.search}));
    } else {
        try {
            change_request(c.coins, c.amount, ways, search);
            FAIL() << "no failure";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.search);
        }
        EXPECT_TRUE(delivered.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangeRequestTest, testing::ValuesIn(request_cases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ChangeRequest, ConversionFailuresAreConvertErrors)
{
    const AnswerSink ignore = [](const std::string&) {};
    EXPECT_THROW(change_request("1 x", "5", ignore, ignore), EConvertError);
    EXPECT_THROW(change_request("1", "x", ignore, ignore), EConvertError);
}

TEST(ChangeRequest, FillsTheCoinTableInTypedOrderWithRepeats)
{
    const AnswerSink ignore = [](const std::string&) {};
    change_request("25 1 $A 1", "5", ignore, ignore);
    EXPECT_EQ(Muenzwerte[1], 25);
    EXPECT_EQ(Muenzwerte[2], 1);
    EXPECT_EQ(Muenzwerte[3], 10);
    EXPECT_EQ(Muenzwerte[4], 1);
}

} // namespace

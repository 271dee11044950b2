#include "platform/runtime/exception.h"
#include "platform/runtime/int_conversion.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

struct Conversion {
    std::string text;
    std::optional<std::int32_t> value; // none: the text is rejected
};

void PrintTo(const Conversion& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class StrToIntTest : public testing::TestWithParam<Conversion> {};

TEST_P(StrToIntTest, FollowsTheRules)
{
    const auto& [text, value] = GetParam();
    if (value) {
        EXPECT_EQ(StrToInt(text), *value);
    } else {
        try {
            StrToInt(text);
            FAIL() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + text + "' ist kein gültiger Integerwert");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Decimal, StrToIntTest,
                         testing::Values(Conversion{"0", 0}, Conversion{"100", 100}, Conversion{"-0", 0},
                                         Conversion{"+7", 7}, Conversion{"-5", -5}, Conversion{"05", 5},
                                         Conversion{"0000000000000000000100", 100}, Conversion{"   42", 42},
                                         Conversion{" -42", -42}, Conversion{"2147483647", INT_MAX},
                                         Conversion{"-2147483648", INT_MIN}, Conversion{"+2147483647", INT_MAX},
                                         Conversion{"000002147483647", INT_MAX}, Conversion{"2147483648", std::nullopt},
                                         Conversion{"-2147483649", std::nullopt},
                                         Conversion{"99999999999999999999", std::nullopt}));

INSTANTIATE_TEST_SUITE_P(Hexadecimal, StrToIntTest,
                         testing::Values(Conversion{"$A", 10}, Conversion{"$a", 10}, Conversion{"xFF", 255},
                                         Conversion{"XfF", 255}, Conversion{"0x10", 16}, Conversion{"0X10", 16},
                                         Conversion{" $10", 16}, Conversion{"-$10", -16}, Conversion{"-0x10", -16},
                                         Conversion{"+x1", 1}, Conversion{"$7FFFFFFF", INT_MAX},
                                         Conversion{"$FFFFFFFF", -1}, Conversion{"$80000000", INT_MIN},
                                         Conversion{"-$80000000", INT_MIN}, Conversion{"-$FFFFFFFF", 1},
                                         Conversion{"$00000000FFFFFFFF", -1}, Conversion{"0x000000000000000001", 1},
                                         Conversion{"$100000000", std::nullopt}, Conversion{"$G", std::nullopt},
                                         Conversion{"0x-5", std::nullopt}, Conversion{"$ 5", std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    Rejected, StrToIntTest,
    testing::Values(Conversion{"", std::nullopt}, Conversion{" ", std::nullopt}, Conversion{"-", std::nullopt},
                    Conversion{"+", std::nullopt}, Conversion{" -", std::nullopt}, Conversion{"$", std::nullopt},
                    Conversion{"x", std::nullopt}, Conversion{"0x", std::nullopt}, Conversion{"-0X", std::nullopt},
                    Conversion{"100 ", std::nullopt}, Conversion{"1,5", std::nullopt}, Conversion{"1.0", std::nullopt},
                    Conversion{"\t5", std::nullopt}, Conversion{"5\t", std::nullopt},
                    Conversion{"\xc2\xa0"
                               "5",
                               std::nullopt},
                    Conversion{"- 5", std::nullopt}, Conversion{"+-5", std::nullopt}, Conversion{"--5", std::nullopt},
                    Conversion{"1e3", std::nullopt}, Conversion{"abc", std::nullopt}, Conversion{"5a", std::nullopt},
                    Conversion{"\xef\xbc\x91", std::nullopt} /* fullwidth one */,
                    Conversion{std::string("1\0", 2), std::nullopt}));

TEST(IntToStr, WritesPlainDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(292), "292");
    EXPECT_EQ(IntToStr(-16), "-16");
    EXPECT_EQ(IntToStr(INT_MIN), "-2147483648");
    EXPECT_EQ(IntToStr(4294901759), "4294901759");
}

TEST(ShownText, EndsASentenceThatEndsInALetter)
{
    EXPECT_EQ(shown_text("'abc' ist kein gültiger Integerwert"), "'abc' ist kein gültiger Integerwert.");
    EXPECT_EQ(shown_text("Fertig."), "Fertig.");
    EXPECT_EQ(shown_text("Frobeniuszahl: keine (ggT = 2)"), "Frobeniuszahl: keine (ggT = 2)");
    EXPECT_EQ(shown_text("Münze ü"), "Münze ü.");
    EXPECT_EQ(shown_text(""), "");
}

} // namespace

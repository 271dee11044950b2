#pragma once
// The most expensive requests we can construct for the count and the search:
// kind sets that make the counting widest and longest, the largest smallest
// values, 100 values, amounts from far below to far above any work bound.
// Each must end, with its answer or with "zu aufwendig". Shared by the test
// and the benchmark of the work bound.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct WorkBoundCase {
    std::string name;
    std::string coins;
    std::string amount;
    std::string ways;   // the ways text, if answered; empty: no closed form at hand
    std::string search; // the search text, if answered; empty: likewise
};

inline void PrintTo(const WorkBoundCase& c, std::ostream* os)
{
    *os << c.name;
}

// count values first, first + step, ...
inline std::string value_list(std::int64_t first, std::int64_t step, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ' ';
        text += std::to_string(first + i * step);
    }
    return text;
}

inline std::vector<WorkBoundCase> work_bound_cases()
{
    const std::string every = "Jeder Betrag kann gewechselt werden.";
    const std::string largest = "2147483647";
    // Counts for 1 5 10 25 50, from their quasi-polynomial of period 50.
    const std::vector<std::pair<std::int32_t, std::string>> amounts{
        {10'000, "6794128501"},
        {100'000, "66793412685001"},
        {1'000'000, "666793341266850001"},
        {10'000'000, "6666793334126668500001"},
        {50'000'000, "4166682500019833342500001"},
        {100'000'000, "66666793333412666685000001"},
        {2'147'483'647, "14178433130256878100636282843579"},
    };

    std::vector<WorkBoundCase> cases;
    for (const auto& [amount, us_coins_count] : amounts) {
        const std::string a = std::to_string(amount);
        cases.push_back({"hundred_ones_" + a, value_list(1, 0, 100), a, "", every});
        cases.push_back({"one_to_hundred_" + a, value_list(1, 1, 100), a, "", every});
        cases.push_back({"thousand_to_1099_" + a, value_list(1000, 1, 100), a, "", "Frobeniuszahl: 10999"});
        cases.push_back({"seven_and_1001_to_1099_" + a, "7 " + value_list(1001, 1, 99), a, "", ""});
        cases.push_back({"us_coins_" + a, "1 5 10 25 50", a, us_coins_count + " Möglichkeiten", every});
        cases.push_back({"one_two_" + a, "1 2", a, std::to_string(amount / 2 + 1) + " Möglichkeiten", every});
    }

    // Largest unpayable amounts of arithmetic sequences from Roberts' formula,
    // of two values from Sylvester's a*b - a - b.
    const std::vector<WorkBoundCase> searches{
        {"from_1200000_100_values", value_list(1'200'000, 1, 100), largest, "", "Frobeniuszahl: 14546399999"},
        {"from_10000001_100_values", value_list(10'000'001, 1, 100), largest, "", "Frobeniuszahl: 1010110101010"},
        {"from_2_pow_24_100_values", value_list(16'777'216, 1, 100), largest, "", "Frobeniuszahl: 2843184463871"},
        {"from_1000003_steps_of_7", value_list(1'000'003, 7, 100), largest, "", "Frobeniuszahl: 10108030317"},
        // The slowest searches found for Round Robin: steps through the table
        // spread wide, and short steps beside spread ones.
        {"from_10000000_steps_of_7919", value_list(10'000'000, 7919, 100), largest, "", ""},
        {"short_and_spread_steps_from_10000000",
         value_list(10'000'000, 1, 16) + ' ' + value_list(19'999'985, 1, 15) + ' ' +
             value_list(10'000'016, 144'925, 69),
         largest, "", ""},
        {"1099_down_to_1000", value_list(1099, -1, 100), "100000", "", "Frobeniuszahl: 10999"},
        {"two_largest", "2147483647 2147483646", largest, "1 Möglichkeit", "Frobeniuszahl: 4611686007689969669"},
        {"three_largest", "2147483645 2147483646 2147483647", largest, "1 Möglichkeit",
         "Frobeniuszahl: 2305843001697501189"},
        {"four_above_2e9", "2000000000 2000000001 2000000002 2000000003", largest, "unmöglich",
         "Frobeniuszahl: 1333333333999999999"},
        {"largest_with_one", "2147483647 2147483646 1", largest, "3 Möglichkeiten", every},
        {"one_alone", "1", largest, "1 Möglichkeit", every},
        {"huge_common_divisor", "2147483646 1073741823", largest, "unmöglich",
         "Frobeniuszahl: keine (ggT = 1073741823)"},
        // The costliest count the request fuzz target has met so far.
        {"found_by_fuzzing",
         "1000010 101002 1003 1004 1005 1006 1007 1008 1009 1010 1011 1012 1014 1014 07 1008 "
         "1009 1010 1011 1012 1013 1014 1015 1016 1017 1018 1019 1020 1021 1022 1023 1024 1025 1026 1027 1028 1029 "
         "1030 1031 1032 1033 1034 1035 1036 1037 101061015 10101029 10332 1033 1034 1035 1036 1037 101064 1065 1066 "
         "1067 1068 1069 1070 1071 1072 1073 1074 1075 1076 1077 1078 1079 1080 1081 1082 1083 1084 1085 1086 1083 "
         "1084 1085 1086 1087 1588 2178 1090 1091 1092 1093 1094 1095 1096 1097 1098 1099",
         "1001000", "", ""},
    };
    cases.insert(cases.end(), searches.begin(), searches.end());

    // Counts at the largest amount that kept a user waiting for seconds: the
    // costliest lists of their kind that random search found; and counts that
    // were refused although a kind fits into the amount only a few times.
    const std::vector<WorkBoundCase> counts{
        {"twenty_values_up_to_100000",
         "16261 18203 32807 45329 49897 50252 52382 55513 56137 65224 72667 74097 "
         "81013 84339 89141 91286 92323 93309 94300 97147",
         largest, "", ""},
        {"four_small_two_above_4000000", "1137 1942 9088 24893 6370481 9813990", largest, "", ""},
        {"eight_values_up_to_1000000", "449597 479889 570681 612007 666275 721181 754181 986807", largest, "", ""},
        {"ten_primes_10007_to_99991", "10007 20011 30011 40009 50021 60013 70001 80021 90001 99991", largest, "", ""},
        // The costliest the random search finds among the counts the bound
        // admits with a tighter bound and narrow moduli: two parts, and three
        // on two threads.
        {"two_small_three_above_4000000", "262 2855 4245958 11185785 15226679", largest, "", ""},
        {"two_small_four_above_300000", "366 473 333746 3035820 11083621 11565388", largest, "", ""},
        {"six_small_two_above_2000000", "167 308 2874 5263 6464 113472 2937814 4052397", largest, "", ""},
        {"one_one_and_the_amount", "1 1 100000000", "100000000", "100000002 Möglichkeiten", every},
        {"two_three_and_the_amount", "2 3 2000000000", "2000000000", "333333335 Möglichkeiten", "Frobeniuszahl: 1"},
        {"one_one_and_the_largest", "1 1 2147483647", largest, "2147483649 Möglichkeiten", every},
        {"twenty_seven_at_the_top", value_list(2147483621, 1, 27), largest, "1 Möglichkeit", ""},
        {"us_coins_and_11000001", "1 5 10 25 50 100 11000001", largest, "", every},
    };
    cases.insert(cases.end(), counts.begin(), counts.end());
    return cases;
}

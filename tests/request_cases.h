#pragma once
// What one request answers for two typed texts: the two answer texts, or the
// failure message. Shared by the tests of the request and of the command line.

#include <ostream>
#include <string>
#include <vector>

struct RequestCase {
    std::string coins;
    std::string amount;
    std::string ways;   // empty: the request fails
    std::string search; // or the failure message
};

inline void PrintTo(const RequestCase& c, std::ostream* os)
{
    *os << '"' << c.coins.substr(0, 60) << (c.coins.size() > 60 ? "..." : "") << "\" / \"" << c.amount << '"';
}

inline std::string repeated(const std::string& token, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += (i ? " " : "") + token;
    return text;
}

inline std::string failure(const std::string& message)
{
    return message;
}

inline const std::vector<RequestCase>& request_cases()
{
    const std::string every = "Jeder Betrag kann gewechselt werden.";
    static const std::vector<RequestCase> cases{
        // answers
        {"1 5 10 25 50", "100", "292 Möglichkeiten", every},
        {"3 5", "7", "unmöglich", "Frobeniuszahl: 7"},
        {"3 5", "8", "1 Möglichkeit", "Frobeniuszahl: 7"},
        {"6 9 20", "44", "2 Möglichkeiten", "Frobeniuszahl: 43"},
        {"2 3", "1", "unmöglich", "Frobeniuszahl: 1"},
        {"5 1", "5", "2 Möglichkeiten", every},
        {"1 1", "2", "3 Möglichkeiten", every},
        {"1 5 10 25 50", "0", "1 Möglichkeit", every},
        {"1 5 10 25 50", "-5", "unmöglich", every},
        {"1 5 10 25 50", " 100", "292 Möglichkeiten", every},
        {"$A 1", "10", "2 Möglichkeiten", every},
        {"1 5 10 25 50", "10000", "6794128501 Möglichkeiten", every},
        {"65536 65537", "0", "1 Möglichkeit", "Frobeniuszahl: 4294901759"},
        {"4 6", "10", "1 Möglichkeit", "Frobeniuszahl: keine (ggT = 2)"},
        {"7", "14", "1 Möglichkeit", "Frobeniuszahl: keine (ggT = 7)"},
        {repeated("1", 100), "1", "100 Möglichkeiten", every},
        {"10000 10001 10002 10003 10004 10005 10006 10007 10008 10009 10010 10011 10012 10013 10014 10015 10016 "
         "10017 10018 10019 10020 10021 10022 10023 10024 10025 10026 10027 10028 10029 10030 10031 10032 10033 "
         "10034 10035 10036 10037 10038 10039 10040 10041 10042 10043 10044 10045 10046 10047 10048 10049 10050 "
         "10051 10052 10053 10054 10055 10056 10057 10058 10059 10060 10061 10062 10063 10064 10065 10066 10067 "
         "10068 10069 10070 10071 10072 10073 10074 10075 10076 10077 10078 10079 10080 10081 10082 10083 10084 "
         "10085 10086 10087 10088 10089 10090 10091 10092 10093 10094 10095 10096 10097 10098 10099",
         "2147483647", "Möglichkeiten: zu aufwendig", "Frobeniuszahl: 1009999"},
        {"2000000000 2000000001 2000000003 2000000005", "0", "1 Möglichkeit", "Frobeniuszahl: 800000001999999999"},

        // texts that are not integers
        {"1 5 10 25 50", "100 ", "", failure("'100 ' ist kein gültiger Integerwert")},
        {"1 5 10 25 50", "abc", "", failure("'abc' ist kein gültiger Integerwert")},
        {"x y", "abc", "", failure("'abc' ist kein gültiger Integerwert")},
        {"1 5 10 25 50", "", "", failure("'' ist kein gültiger Integerwert")},
        {" 1 5", "10", "", failure("'' ist kein gültiger Integerwert")},
        {"1 5 ", "10", "", failure("'' ist kein gültiger Integerwert")},
        {"1  5", "10", "", failure("'' ist kein gültiger Integerwert")},
        {"", "10", "", failure("'' ist kein gültiger Integerwert")},
        {"1,5", "10", "", failure("'1,5' ist kein gültiger Integerwert")},
        {"1\t5", "10", "", failure("'1\t5' ist kein gültiger Integerwert")},
        {"1\xc2\xa0"
         "5",
         "10", "",
         failure("'1\xc2\xa0"
                 "5' ist kein gültiger Integerwert")},

        // values below 1, checked token by token
        {"0 5", "10", "", failure("'0' ist kein gültiger Münzwert, erlaubt sind Werte ab 1")},
        {"5 -3 0", "10", "", failure("'-3' ist kein gültiger Münzwert, erlaubt sind Werte ab 1")},
        {"5 $0", "10", "", failure("'$0' ist kein gültiger Münzwert, erlaubt sind Werte ab 1")},
        {"5 abc 0", "10", "", failure("'abc' ist kein gültiger Integerwert")},
        {"5 0 abc", "10", "", failure("'0' ist kein gültiger Münzwert, erlaubt sind Werte ab 1")},
        {"0", "x", "", failure("'x' ist kein gültiger Integerwert")},

        // at most 100 values; the 101st is refused before it is converted
        {repeated("1", 101), "1", "", failure("Es sind höchstens 100 Münzwerte erlaubt")},
        {repeated("1", 100) + " abc", "1", "", failure("Es sind höchstens 100 Münzwerte erlaubt")},
        {repeated("1", 100) + " ", "1", "", failure("Es sind höchstens 100 Münzwerte erlaubt")},
        {repeated("1", 99) + " abc", "1", "", failure("'abc' ist kein gültiger Integerwert")},
    };
    return cases;
}

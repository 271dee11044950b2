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
        {"1000 1001 1002 1003 1004 1005 1006 1007 1008 1009 1010 1011 1012 1013 1014 1015 1016 1017 1018 1019 "
         "1020 1021 1022 1023 1024 1025 1026 1027 1028 1029 1030 1031 1032 1033 1034 1035 1036 1037 1038 1039 "
         "1040 1041 1042 1043 1044 1045 1046 1047 1048 1049 1050 1051 1052 1053 1054 1055 1056 1057 1058 1059 "
         "1060 1061 1062 1063 1064 1065 1066 1067 1068 1069 1070 1071 1072 1073 1074 1075 1076 1077 1078 1079 "
         "1080 1081 1082 1083 1084 1085 1086 1087 1088 1089 1090 1091 1092 1093 1094 1095 1096 1097 1098 1099",
         "2147483647", "Möglichkeiten: zu aufwendig", "Frobeniuszahl: 10999"},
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

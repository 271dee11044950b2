#include "calculation/change_request.h"

#include "calculation/search/frobeniuszahl.h"
#include "calculation/count/moeglichkeiten.h"
#include "calculation/muenzwerte.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/int_conversion.h"

namespace {

// Fills Muenzwerte from the coin text and returns how many entries it wrote.
// Every space ends one token, so a leading, doubled or trailing space, or an
// empty text, yields an empty token, which fails to convert.
int read_coin_values(std::string_view coin_text)
{
    std::string rest = std::string(coin_text) + ' ';
    int n = 0;
    while (!rest.empty()) {
        if (n == Muenztabelle::capacity)
            throw Exception("Es sind höchstens 100 Münzwerte erlaubt");
        const std::size_t space = rest.find(' ');
        const std::string token = rest.substr(0, space);
        const std::int32_t value = StrToInt(token);
        if (value < 1)
            throw Exception("'" + token + "' ist kein gültiger Münzwert, erlaubt sind Werte ab 1");
        Muenzwerte[++n] = value;
        rest.erase(0, space + 1);
    }
    return n;
}

std::string ways_text(const std::optional<Natural>& ways)
{
    if (!ways)
        return "Möglichkeiten: zu aufwendig";
    if (*ways == Natural(0))
        return "unmöglich";
    if (*ways == Natural(1))
        return "1 Möglichkeit";
    return ways->to_decimal() + " Möglichkeiten";
}

std::string search_text(const FrobeniusAnswer& answer)
{
    if (const auto* divisor = std::get_if<CommonDivisor>(&answer))
        return "Frobeniuszahl: keine (ggT = " + IntToStr(divisor->divisor) + ")";
    if (std::holds_alternative<TooCostly>(answer))
        return "Frobeniuszahl: zu aufwendig";
    const std::int64_t last = std::get<std::int64_t>(answer);
    if (last <= 0)
        return "Jeder Betrag kann gewechselt werden.";
    return "Frobeniuszahl: " + IntToStr(last);
}

} // namespace

void change_request(std::string_view coin_text, std::string_view amount_text, const AnswerSink& deliver_ways,
                    const AnswerSink& deliver_search)
{
    const std::int32_t amount = StrToInt(amount_text);
    const int n = read_coin_values(coin_text);
    const auto kinds = Muenzwerte.first(n);
    deliver_ways(ways_text(Moeglichkeiten(kinds, amount)));
    deliver_search(search_text(Frobeniuszahl(kinds)));
}

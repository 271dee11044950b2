#pragma once
// The forms the two answer texts of a request can take, for checks that don't
// know the exact answer: a count, a largest unpayable amount, or the
// refusal when the work would exceed the bound.

#include <optional>
#include <string>
#include <string_view>

inline const std::string too_costly_ways = "Möglichkeiten: zu aufwendig";
inline const std::string too_costly_search = "Frobeniuszahl: zu aufwendig";

// Digits of a number of 1 or more, without leading zeros.
inline bool is_positive_decimal(std::string_view text)
{
    return !text.empty() && text[0] != '0' && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The count a ways text states, in decimal digits; std::nullopt when the text
// is not a count ("unmöglich", "1 Möglichkeit", "<n> Möglichkeiten" for n >= 2).
inline std::optional<std::string> stated_count(std::string_view ways_text)
{
    const std::string_view suffix = " Möglichkeiten";
    if (ways_text == "unmöglich")
        return "0";
    if (ways_text == "1 Möglichkeit")
        return "1";
    if (!ways_text.ends_with(suffix))
        return std::nullopt;
    const std::string_view count = ways_text.substr(0, ways_text.size() - suffix.size());
    if (!is_positive_decimal(count) || count == "1")
        return std::nullopt;
    return std::string(count);
}

// "Jeder Betrag kann gewechselt werden." or "Frobeniuszahl: <n>" for n >= 1.
inline bool is_search_text(std::string_view text)
{
    const std::string_view prefix = "Frobeniuszahl: ";
    return text == "Jeder Betrag kann gewechselt werden." ||
        (text.starts_with(prefix) && is_positive_decimal(text.substr(prefix.size())));
}

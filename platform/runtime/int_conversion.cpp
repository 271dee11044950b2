#include "platform/runtime/int_conversion.h"

#include "platform/runtime/exception.h"

#include <charconv>
#include <optional>

namespace {

std::optional<int> digit_value(char c, int base)
{
    int value;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    else
        return std::nullopt;
    if (value >= base)
        return std::nullopt;
    return value;
}

std::size_t hex_prefix_length(std::string_view rest)
{
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        return 2;
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        return 1;
    return 0;
}

std::optional<std::int32_t> parse(std::string_view text)
{
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return std::nullopt;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    std::string_view rest = text.substr(i);
    std::size_t prefix = hex_prefix_length(rest);
    int base = prefix ? 16 : 10;
    std::string_view digits = rest.substr(prefix);
    if (digits.empty())
        return std::nullopt;

    // Decimal magnitudes may reach 2^31 (for "-2147483648"); hexadecimal ones 2^32 - 1.
    std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    std::uint64_t magnitude = 0;
    for (char c : digits) {
        auto d = digit_value(c, base);
        if (!d)
            return std::nullopt;
        magnitude = magnitude * base + *d;
        if (magnitude > limit)
            return std::nullopt;
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

} // namespace

std::int32_t StrToInt(std::string_view text)
{
    if (auto value = parse(text))
        return *value;
    throw EConvertError("'" + std::string(text) + "' ist kein gültiger Integerwert");
}

std::string IntToStr(std::int64_t value)
{
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

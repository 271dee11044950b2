// StrToInt on arbitrary bytes: it accepts exactly what the reference accepts,
// with the same value, and rejects the rest with the message naming the whole
// text; IntToStr gives back a text that StrToInt reads as the same value.

#include "fuzz_check.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/int_conversion.h"
#include "str_to_int_reference.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = str_to_int_reference(text);
    try {
        const std::int32_t value = StrToInt(text);
        fuzz_check(expected.has_value(), "accepts only what the rules accept", "accepted as " + std::to_string(value));
        fuzz_check(value == *expected, "reads the value the rules give",
                   std::to_string(value) + " instead of " + std::to_string(*expected));
        const std::string written = IntToStr(value);
        fuzz_check(written == std::to_string(value), "IntToStr writes plain decimal", written);
        fuzz_check(StrToInt(written) == value, "IntToStr and StrToInt round-trip", written);
    } catch (const EConvertError& e) {
        fuzz_check(!expected.has_value(), "rejects only what the rules reject",
                   "the rules give " + std::to_string(expected.value_or(0)));
        fuzz_check(e.Message() == "'" + text + "' ist kein gültiger Integerwert", "the message names the text",
                   e.Message());
    }
    return 0;
}

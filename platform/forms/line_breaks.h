#pragma once
// A tooltip wraps only between words, so a count of hundreds of digits would
// run off the screen; a backend breaks such runs into lines of tooltip_line
// characters (UTF-16 units, as both backends keep their texts).

#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t tooltip_line = 64;

template <class Char>
std::basic_string<Char> with_line_breaks(std::basic_string_view<Char> text)
{
    std::basic_string<Char> broken;
    std::size_t run = 0; // characters since the last space or break
    for (Char c : text) {
        if (c == Char(' ')) {
            run = 0;
        } else if (run++ == tooltip_line) {
            broken += Char('\n');
            run = 1;
        }
        broken += c;
    }
    return broken;
}

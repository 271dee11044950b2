#include "calculation/count/word_series.h"

#include "calculation/count/words.h"

#include <algorithm>
#include <span>

void WordSeries::set(std::size_t index, std::uint64_t value)
{
    std::uint64_t* c = at(index);
    std::fill(c, c + width_, 0);
    c[0] = value;
}

Natural WordSeries::coefficient(std::size_t index) const
{
    return Natural::from_words(std::span(at(index), width_));
}

void WordSeries::resize(std::size_t length)
{
    length_ = length;
    words_.resize(length * width_);
}

void WordSeries::multiply_by_one_plus(std::size_t e, std::size_t new_length)
{
    const std::size_t old_length = length_;
    resize(new_length);
    // Downward, so that each coefficient x^(i-e) is added before it changes.
    for (std::size_t i = new_length; i-- > e;) {
        if (i - e < old_length)
            words::add(at(i), at(i - e), width_);
    }
}

void WordSeries::divide_by_one_minus(std::size_t e)
{
    // Upward, so that each x^(i-e) already holds its own share of the division.
    for (std::size_t i = e; i < length_; ++i)
        words::add(at(i), at(i - e), width_);
}

WordSeries WordSeries::section(std::size_t first, std::size_t step, std::size_t width) const
{
    const std::size_t length = length_ > first ? (length_ - first + step - 1) / step : 0;
    WordSeries part(length, width);
    const std::size_t copied = std::min(width, width_);
    for (std::size_t j = 0; j < length; ++j)
        std::copy_n(at(first + j * step), copied, part.at(j));
    return part;
}

#pragma once
// WordSeries: a power series cut off after `length` coefficients, each a
// natural number of `width` 64-bit words, all in one flat array, coefficient
// after coefficient. The steps of the counting methods are passes of multi-word
// additions over it, without allocation per number.
//
// Constraints: the caller picks a width that holds every coefficient any step
// produces (count_width.h); nothing is checked for overflow.
// Complexity: each pass O(length * width) word additions.

#include "calculation/common/table_memory.h"
#include "calculation/count/natural.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class WordSeries {
public:
    WordSeries(std::size_t length, std::size_t width)
        : length_(length)
        , width_(width)
        , words_(length * width)
    {
    }

    std::size_t length() const { return length_; }
    std::size_t width() const { return width_; }

    void set(std::size_t index, std::uint64_t value);
    Natural coefficient(std::size_t index) const;

    // Multiplies by (1 + x^e), keeping the first `new_length` coefficients
    // (new_length <= length + e).
    void multiply_by_one_plus(std::size_t e, std::size_t new_length);

    // Divides by (1 - x^e), that is, multiplies by 1 + x^e + x^2e + ...
    void divide_by_one_minus(std::size_t e);

    // The coefficients of x^first, x^(first+step), x^(first+2 step), ... as a
    // series of the given width (wide enough for them).
    WordSeries section(std::size_t first, std::size_t step, std::size_t width) const;

    // The same series with more coefficients (zeros) or fewer.
    void resize(std::size_t length);

    // Room for `length` coefficients, so that growing to them moves nothing.
    void reserve(std::size_t length) { words_.reserve(length * width_); }

private:
    std::uint64_t* at(std::size_t index) { return words_.data() + index * width_; }
    const std::uint64_t* at(std::size_t index) const { return words_.data() + index * width_; }

    std::size_t length_;
    std::size_t width_;
    std::vector<std::uint64_t, TableAllocator<std::uint64_t>> words_;
};

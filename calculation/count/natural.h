#pragma once
// Natural: an exact non-negative integer of any size, with just what counting
// needs: addition, subtraction, comparison, decimal text, and the multiplying
// by a word that rebuilds a count from its residues. Limbs are 64-bit words,
// least significant first, without leading zero words.
//
// The hot loops of the counting work on flat word arrays (words.h) and only
// hand their result to a Natural, so this type favours clarity over speed.

#include <compare>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class Natural {
public:
    Natural() = default;
    Natural(std::uint64_t value);
    static Natural from_words(std::span<const std::uint64_t> words);

    Natural& operator+=(const Natural& other);
    Natural& operator-=(const Natural& other); // requires other <= *this
    // *this = *this * factor + addend. O(words).
    Natural& multiply_add(std::uint32_t factor, std::uint32_t addend);

    friend bool operator==(const Natural&, const Natural&) = default;
    friend std::strong_ordering operator<=>(const Natural& a, const Natural& b);

    std::span<const std::uint64_t> words() const { return words_; }

    // Decimal digits without grouping or leading zeros. O(words^2).
    std::string to_decimal() const;

private:
    void trim();
    std::vector<std::uint64_t> words_;
};

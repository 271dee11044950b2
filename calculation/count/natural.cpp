#include "calculation/count/natural.h"

#include "calculation/count/words.h"

#include <algorithm>

Natural::Natural(std::uint64_t value)
{
    if (value)
        words_.push_back(value);
}

Natural Natural::from_words(std::span<const std::uint64_t> words)
{
    Natural n;
    n.words_.assign(words.begin(), words.end());
    n.trim();
    return n;
}

void Natural::trim()
{
    while (!words_.empty() && words_.back() == 0)
        words_.pop_back();
}

Natural& Natural::operator+=(const Natural& other)
{
    std::size_t width = std::max(words_.size(), other.words_.size()) + 1;
    words_.resize(width);
    std::vector<std::uint64_t> addend(other.words_);
    addend.resize(width);
    words::add(words_.data(), addend.data(), width);
    trim();
    return *this;
}

Natural& Natural::operator-=(const Natural& other)
{
    std::vector<std::uint64_t> subtrahend(other.words_);
    subtrahend.resize(words_.size());
    words::subtract(words_.data(), subtrahend.data(), words_.size());
    trim();
    return *this;
}

Natural& Natural::multiply_add(std::uint32_t factor, std::uint32_t addend)
{
    // On 32-bit halves, so that every product fits into 64 bits on any target.
    std::uint64_t carry = addend;
    for (std::uint64_t& word : words_) {
        const std::uint64_t low = (word & 0xffff'ffff) * factor + carry;
        const std::uint64_t high = (word >> 32) * factor + (low >> 32);
        word = (low & 0xffff'ffff) | (high << 32);
        carry = high >> 32;
    }
    if (carry)
        words_.push_back(carry);
    trim();
    return *this;
}

std::strong_ordering operator<=>(const Natural& a, const Natural& b)
{
    if (auto by_length = a.words_.size() <=> b.words_.size(); by_length != 0)
        return by_length;
    return std::lexicographical_compare_three_way(a.words_.rbegin(), a.words_.rend(), b.words_.rbegin(),
                                                  b.words_.rend());
}

std::string Natural::to_decimal() const
{
    if (words_.empty())
        return "0";
    // Long division by 10^9 on 32-bit halves keeps every step within 64 bits,
    // also on 32-bit targets; chunks of nine digits come out least significant first.
    constexpr std::uint64_t chunk = 1'000'000'000;
    std::vector<std::uint32_t> rest;
    for (std::uint64_t word : words_) {
        rest.push_back(static_cast<std::uint32_t>(word));
        rest.push_back(static_cast<std::uint32_t>(word >> 32));
    }
    std::vector<std::uint32_t> chunks;
    while (!rest.empty()) {
        std::uint64_t remainder = 0;
        for (std::size_t i = rest.size(); i-- > 0;) {
            std::uint64_t current = (remainder << 32) | rest[i];
            rest[i] = static_cast<std::uint32_t>(current / chunk);
            remainder = current % chunk;
        }
        chunks.push_back(static_cast<std::uint32_t>(remainder));
        while (!rest.empty() && rest.back() == 0)
            rest.pop_back();
    }
    std::string text = std::to_string(chunks.back());
    for (std::size_t i = chunks.size() - 1; i-- > 0;) {
        std::string digits = std::to_string(chunks[i]);
        text.append(9 - digits.size(), '0');
        text += digits;
    }
    return text;
}

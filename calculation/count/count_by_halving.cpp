#include "calculation/count/count_by_halving.h"

#include "calculation/count/halving_steps.h"
#include "calculation/count/word_series.h"

#include <algorithm>

namespace {

// Sums what each pass touches, and the peak of what is held.
struct CostVisitor {
    Cost cost;
    std::uint64_t length = 1;
    std::uint64_t width = 1;

    void hold(std::uint64_t words) { cost.memory_words = std::max(cost.memory_words, words); }
    void start(std::size_t w)
    {
        width = w;
        hold(width);
    }
    void widen(std::size_t w)
    {
        hold(length * (width + w));
        cost.word_operations += length * std::min<std::uint64_t>(width, w);
        width = w;
    }
    void reserve(std::uint64_t) {}
    void multiply(std::uint64_t e, std::uint64_t new_length)
    {
        length = new_length;
        hold(length * width);
        cost.word_operations += (length - std::min(e, length)) * width;
    }
    void halve(unsigned, std::uint64_t new_length)
    {
        hold((length + new_length) * width);
        cost.word_operations += new_length * width;
        length = new_length;
    }
    void extend(std::uint64_t new_length)
    {
        length = new_length;
        hold(length * width);
    }
    void divide(std::uint64_t e) { cost.word_operations += (length - e) * width; }
    void finish(std::uint64_t) {}
};

struct CountVisitor {
    WordSeries numerator{0, 1};
    Natural answer;

    void start(std::size_t width)
    {
        numerator = WordSeries(1, width);
        numerator.set(0, 1);
    }
    void widen(std::size_t width) { numerator = numerator.section(0, 1, width); }
    void reserve(std::uint64_t length) { numerator.reserve(length); }
    void multiply(std::uint64_t e, std::uint64_t new_length) { numerator.multiply_by_one_plus(e, new_length); }
    void halve(unsigned parity, std::uint64_t) { numerator = numerator.section(parity, 2, numerator.width()); }
    void extend(std::uint64_t new_length) { numerator.resize(new_length); }
    void divide(std::uint64_t e) { numerator.divide_by_one_minus(e); }
    void finish(std::uint64_t index) { answer = numerator.coefficient(index); }
};

} // namespace

Cost count_by_halving_cost(std::span<const std::int32_t> sorted_kinds, std::int32_t amount)
{
    CostVisitor visitor;
    walk_halving_steps(sorted_kinds, amount, visitor);
    return visitor.cost;
}

Natural count_by_halving(std::span<const std::int32_t> sorted_kinds, std::int32_t amount)
{
    CountVisitor visitor;
    walk_halving_steps(sorted_kinds, amount, visitor);
    return visitor.answer;
}

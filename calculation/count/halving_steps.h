#pragma once
// halving_steps: the steps of the halving count (count_by_halving.h) for a
// visitor, so that the cost estimates and the counts of the methods that take
// these steps (on word arrays or on residues) cannot drift apart.
//
// Constraints: those of count_by_halving.
// Complexity: O(log(a) * k) plus what the visitor does, k kinds, a the amount.

#include "calculation/count/count_width.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <vector>

// Visitors on residues have no use for the counts' widths, whose bounds take
// logarithms of every kind at every step; they say so by needs_widths = false.
template <typename Visitor>
concept ignores_widths = requires
{
    requires !Visitor::needs_widths;
};

// Walks the steps of the halving count, for the cost estimate and for the
// count itself alike, so the two cannot drift apart; the numerator starts
// with `numerator_length` coefficients (1 for the count itself). The visitor sees
//   start(width), widen(width) (never, if it ignores the widths), reserve(length),
//   multiply(e, new_length), halve(parity, new_length), extend(new_length), divide(e),
//   and finish(index of the answer).
template <typename Visitor>
void walk_halving_steps(std::span<const std::int32_t> kinds, std::uint64_t amount, Visitor& visit,
                        std::uint64_t numerator_length = 1)
{
    std::vector<std::uint64_t> exponents(kinds.begin(), kinds.end());
    std::uint64_t index = amount;
    std::uint64_t length = numerator_length;
    unsigned halvings = 0;
    std::size_t width = 0; // none before the start
    const auto set_width = [&](std::size_t new_width) {
        if (width == 0)
            visit.start(new_width);
        else if (new_width != width)
            visit.widen(new_width);
        width = new_width;
    };
    const auto degree = [&] { return std::accumulate(exponents.begin(), exponents.end(), std::uint64_t{0}); };

    while (index >= degree()) {
        // The numerator's coefficient i stands for the amount r + 2^h * i, r the
        // low h bits of the amount; its counts grow with that amount and with
        // the uses each kind has after one more halving.
        std::uint64_t product_length = length;
        for (std::uint64_t e : exponents)
            if (e % 2 == 1)
                product_length = std::min(product_length + e, index + 1);
        if constexpr (!ignores_widths<Visitor>) {
            const std::uint64_t low_bits = amount & ((std::uint64_t{1} << halvings) - 1);
            const std::uint64_t reach = std::min(amount, low_bits + ((product_length - 1) << halvings));
            set_width(count_width_after_halvings(kinds, reach, halvings + 1));
        }
        visit.reserve(product_length);

        for (std::uint64_t e : exponents) {
            if (e % 2 == 1) {
                length = std::min(length + e, index + 1);
                visit.multiply(e, length);
            }
        }
        const unsigned parity = index % 2;
        length = length > parity ? (length - parity + 1) / 2 : 0;
        visit.halve(parity, length);
        index /= 2;
        ++halvings;
        for (std::uint64_t& e : exponents)
            if (e % 2 == 0)
                e /= 2;
    }

    if constexpr (!ignores_widths<Visitor>)
        set_width(count_width(kinds, amount));
    visit.extend(index + 1);
    for (std::uint64_t e : exponents)
        if (e <= index)
            visit.divide(e);
    visit.finish(index);
}

#pragma once
// residue_halving: the halving count (count_by_halving.h) modulo one prime,
// as the coefficient of x^amount in P / ((1 - x^e_1) ... (1 - x^e_k)) for a
// numerator P of any length (1 for a count itself), and what its steps add.
//
// Constraints: those of walk_halving_steps (halving_steps.h), exponents
// sorted ascending.
// Complexity: residue_halving_steps O(log(a) * k); halving_modulo_prime its
// `additions` residue additions, on series of at most `longest` residues.

#include "calculation/count/halving_steps.h"
#include "calculation/count/residue_series.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

struct ResidueHalvingSteps {
    static constexpr bool needs_widths = false;
    std::uint64_t additions = 0;
    std::uint64_t length = 1;
    std::uint64_t longest = 1;

    void start(std::size_t) {}
    void widen(std::size_t) {}
    void reserve(std::uint64_t) {}
    void multiply(std::uint64_t e, std::uint64_t new_length)
    {
        length = new_length;
        longest = std::max(longest, length);
        additions += length - std::min(e, length);
    }
    void halve(unsigned, std::uint64_t new_length)
    {
        additions += new_length;
        length = new_length;
    }
    void extend(std::uint64_t new_length)
    {
        length = new_length;
        longest = std::max(longest, length);
    }
    void divide(std::uint64_t e) { additions += length - e; }
    void finish(std::uint64_t) {}
};

inline ResidueHalvingSteps residue_halving_steps(std::span<const std::int32_t> exponents, std::uint64_t amount,
                                                 std::uint64_t numerator_length = 1)
{
    ResidueHalvingSteps steps{.length = numerator_length, .longest = numerator_length};
    walk_halving_steps(exponents, amount, steps, numerator_length);
    return steps;
}

// The halving's steps on one numerator, the factors of each halving gathered
// to multiply by all of them in one sweep.
template <typename Residue>
struct ResidueHalvingCount {
    static constexpr bool needs_widths = false;
    ResidueSeries<Residue> numerator;
    std::vector<typename ResidueSeries<Residue>::Factor> factors{};
    std::uint32_t answer = 0;

    void start(std::size_t) {}
    void widen(std::size_t) {}
    void reserve(std::uint64_t) {}
    void multiply(std::uint64_t e, std::uint64_t new_length)
    {
        factors.push_back({static_cast<std::size_t>(e), static_cast<std::size_t>(new_length)});
    }
    void halve(unsigned parity, std::uint64_t)
    {
        numerator.multiply_by_one_plus_each(factors);
        factors.clear();
        numerator.keep_every_other(parity);
    }
    void extend(std::uint64_t new_length) { numerator.resize(new_length); }
    void divide(std::uint64_t e) { numerator.divide_by_one_minus(e); }
    void finish(std::uint64_t index) { answer = numerator[index]; }
};

template <typename Residue>
std::uint32_t halving_modulo_prime(ResidueSeries<Residue> numerator, std::span<const std::int32_t> exponents,
                                   std::uint64_t amount, std::uint64_t longest)
{
    const std::uint64_t numerator_length = numerator.length();
    ResidueHalvingCount<Residue> visitor{std::move(numerator)};
    visitor.numerator.reserve(longest);
    walk_halving_steps(exponents, amount, visitor, numerator_length);
    return visitor.answer;
}

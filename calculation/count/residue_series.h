#pragma once
// ResidueSeries: a power series cut off after `length` coefficients, each a
// residue modulo one modulus (prime_moduli.h), in one array of lanes of the
// Residue type: 16 bits for narrow moduli, 32 for wide ones. The modulus 2^16
// is held as 0 in its 16-bit lane: the additions modulo the prime then leave
// the lanes' wrapping sums, which are the sums modulo 2^16. Its passes add
// modulo the prime, with no carry from one coefficient into the next, over
// runs of coefficients that don't overlap, so they run in vector registers:
// 128 bits a step with SSE2, 256 with AVX2 where the processor has it (picked
// at run time; the program itself needs no more than SSE2).
//
// Constraints: Residue std::uint16_t with a prime below 2^15 or 2^16 itself,
// or std::uint32_t with a prime below 2^31.
// Complexity: each pass O(length) additions modulo the prime.

#include "calculation/common/table_memory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

template <typename Residue>
class ResidueSeries {
public:
    explicit ResidueSeries(std::uint32_t modulus)
        : prime_(static_cast<Residue>(modulus))
    {
    }

    // The ways to pay each amount below `length` (at least 1) with the kinds:
    // the table of the counts, one pass a kind.
    static ResidueSeries counts(std::uint32_t modulus, std::span<const std::int32_t> kinds, std::size_t length)
    {
        ResidueSeries ways(modulus);
        ways.resize(length);
        ways.set(0, 1);
        for (std::int32_t value : kinds)
            ways.divide_by_one_minus(static_cast<std::size_t>(value));
        return ways;
    }

    std::size_t length() const { return residues_.size(); }
    std::uint32_t operator[](std::size_t index) const { return residues_[index]; }
    void set(std::size_t index, std::uint32_t value)
    {
        residues_[index] = static_cast<Residue>(prime_ != 0 ? value % prime_ : value);
    }

    // Multiplies by the factors (1 + x^e) in turn, each product cut off after
    // its `length` coefficients (at most the length before it plus e).
    struct Factor {
        std::size_t exponent;
        std::size_t length;
    };
    void multiply_by_one_plus_each(std::span<const Factor> factors);

    // Divides by (1 - x^e), that is, multiplies by 1 + x^e + x^2e + ...
    void divide_by_one_minus(std::size_t e);

    // Multiplies by (1 - x^e), cut off at the same length.
    void multiply_by_one_minus(std::size_t e);

    // Keeps the coefficients of x^parity, x^(parity+2), x^(parity+4), ...
    void keep_every_other(unsigned parity);

    // The same series with more coefficients (zeros) or fewer.
    void resize(std::size_t length) { residues_.resize(length, 0); }

    // Room for `length` coefficients, so that growing to them moves nothing.
    void reserve(std::size_t length) { residues_.reserve(length); }

private:
    // Grows without zeroing: the products write their new coefficients
    // before anything reads them, instead of adding to zeros.
    template <typename T>
    struct UnzeroedGrowth : TableAllocator<T> {
        template <typename U>
        struct rebind {
            using other = UnzeroedGrowth<U>;
        };
        UnzeroedGrowth() = default;
        template <typename U>
        UnzeroedGrowth(const UnzeroedGrowth<U>&) noexcept
        {
        }
        template <typename U>
        void construct(U* p) noexcept
        {
            ::new (static_cast<void*>(p)) U;
        }
        template <typename U, typename V>
        void construct(U* p, V&& value)
        {
            ::new (static_cast<void*>(p)) U(std::forward<V>(value));
        }
    };

    // x^i += x^(i-e) for low <= i < high, downward, e <= low; x^i = x^(i-e)
    // for i >= fresh, where nothing was written yet.
    void add_downward(std::size_t low, std::size_t high, std::size_t e, std::size_t fresh);

    Residue prime_;
    std::vector<Residue, UnzeroedGrowth<Residue>> residues_;
};

extern template class ResidueSeries<std::uint16_t>;
extern template class ResidueSeries<std::uint32_t>;

// The vector unit the passes run on here: "AVX2", "SSE2" or "none".
const char* residue_vector_unit();

#pragma once
// Denumerant: the number of ways to pay any amount with a few fixed kinds,
// modulo a prime, each amount in O(k + e) after a setup that doesn't depend
// on it. The count is each kind's simple-pole share (simple_poles.h), periodic
// in the amount, plus the shared poles' part (shared_poles.h): a quasi-
// polynomial of period L, the least common multiple of their binomials'
// exponents, and of degree below their number e. Its polynomials, one for
// each class of the amount modulo L, follow from the counts of the amounts
// below L e, less the simple shares there.
//
// Constraints: kinds sorted ascending, at least two, every value >= 1,
// greatest common divisor 1; a prime above every kind and above e
// (prime_moduli.h's wide ones are, for every kind the memory budget admits).
// Complexity: setup the simple poles' passes, O(k v) additions for each kind
// v with a share, and O(L e (k + e)) for the table; memory about 2 v residues
// for each such kind and 3 L e at the peak; each amount O(k + e).

#include "calculation/count/simple_poles.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class Crew;

class Denumerant {
public:
    // What the setup and each amount take, nullopt where the table of the
    // shared part would be longer than max_table.
    struct Estimate {
        std::uint64_t setup_residues;  // the simple poles' passes (as SimplePoles::work prices them) and the table's
        std::uint64_t memory_residues; // held at the peak
        std::uint64_t per_amount;      // residue operations to evaluate one amount
    };
    static constexpr std::uint64_t max_table = std::uint64_t{1} << 22;
    static std::optional<Estimate> estimate(std::span<const std::int32_t> kinds);

    // The kinds' simple poles worked out on the crew, one kind at a time
    // each. Constraint: estimate(kinds) has a value.
    Denumerant(std::span<const std::int32_t> kinds, std::uint32_t prime, Crew& crew);

    // The number of ways to pay n, modulo the prime.
    std::uint32_t operator()(std::uint64_t n) const;

private:
    std::uint32_t prime_;
    std::vector<SimplePoles> shares_;
    // The shared part at n = r + L q: the sum over j < e of
    // coefficients_[r e + j] times q (q - 1) ... (q - j + 1).
    std::uint64_t period_ = 1;
    std::size_t degree_ = 0;
    std::vector<std::uint32_t> coefficients_;
};

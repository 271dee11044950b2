#pragma once
// SimplePoles: one kind's own share of a count, modulo a prime. The ways to
// pay n with kinds v_0 ... v_(k-1) are the coefficient of x^n in
// 1 / ((1 - x^v_0) ... (1 - x^v_(k-1))). Its poles are roots of unity; those
// whose order divides v_i and no other kind are simple, and their partial
// fractions add up to E_i(x) / (1 - x^v_i), whose coefficients repeat with
// period v_i. This is E_i: the inverse of the product of the other kinds'
// (1 - x^v_j) in F_p[x] / (x^v_i - 1), on the roots where it doesn't vanish,
// and 0 on the others (those shared with another kind).
//
// Each factor is divided out by a first-order difference equation along the
// step v_j mod v_i, solved by one upward sweep and a smaller equation of the
// same kind for the sweep's wrap (Euclid's steps); each sweep also finishes
// the factor before it, so a factor costs one pass over v_i residues.
//
// Constraints: at least two kinds, every value >= 1, no other kind a multiple
// of kinds[own]; a prime p < 2^31 above kinds[own].
// Complexity: O(k v) additions modulo p, v = kinds[own], and about 2 v
// residues of memory; each value afterwards O(1).

#include "calculation/common/table_memory.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class SimplePoles {
public:
    SimplePoles(std::span<const std::int32_t> kinds, std::size_t own, std::uint32_t prime);

    std::uint64_t period() const { return period_; }

    // The coefficient of x^n in E_i / (1 - x^v_i), modulo the prime.
    std::uint32_t operator()(std::uint64_t n) const;

    // The same for n = 0, 1, ..., values.size() - 1 (at most the period).
    void first_values(std::span<std::uint32_t> values) const;

    // The residues the constructor passes over, a pass element by element
    // (a step below a few vectors) counting four times, each factor's setup
    // as a pass over a thousand and each of its cycles (the common divisor
    // of step and period) as 16 residues.
    static std::uint64_t work(std::span<const std::int32_t> kinds, std::size_t own);

    // Residues of memory held while the constructor runs, at the most.
    static std::uint64_t memory_residues(std::int32_t own_value);

private:
    friend struct SimplePoleSweeps;

    std::uint32_t prime_;
    std::uint64_t period_;
    // The last factor divided out left y, at t = q step + r with c = t mod
    // cycles: swept_[t] + wrap_[r] - (q + 1) mean_[c] - level_[c]. E_i is y
    // turned by `turn_`, negated if `negated_`.
    // In large pages where they are long.
    std::vector<std::uint32_t, TableAllocator<std::uint32_t>> swept_;
    std::vector<std::uint32_t, TableAllocator<std::uint32_t>> wrap_;
    std::vector<std::uint32_t> mean_, level_;
    std::uint64_t step_ = 1, cycles_ = 1;
    std::uint64_t turn_ = 0;
    bool negated_ = false;
};

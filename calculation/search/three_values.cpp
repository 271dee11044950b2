#include "calculation/search/three_values.h"

#include "calculation/common/inverse_modulo.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <utility>

namespace {

// Rødseth's formula for pairwise coprime 1 < a1 < a2 < a3. With s(-1) = a1,
// s(0) = s0 and s(i+1) = q(i+1) * s(i) - s(i-1), q the ceiling of s(i-1) / s(i),
// and p(-1) = 0, p(0) = 1, p(i+1) = q(i+1) * p(i) - p(i-1), the ratios s/p fall
// from infinity to 0; for the v where they pass a3/a2, that is
// s(v+1)/p(v+1) <= a3/a2 < s(v)/p(v), the answer is
// -a1 + a2 (s(v) - 1) + a3 (p(v+1) - 1) - min(a2 s(v+1), a3 p(v)).
// Every product stays below 2^62.
std::int64_t rodseth(std::int64_t a1, std::int64_t a2, std::int64_t a3)
{
    std::int64_t s_before = a1, p_before = 0;
    std::int64_t s = (a3 % a1) * inverse_modulo(a2, a1) % a1, p = 1;
    while (a2 * s > a3 * p) {
        const std::int64_t q = (s_before + s - 1) / s;
        if (q > 2) {
            s_before = std::exchange(s, q * s - s_before);
            p_before = std::exchange(p, q * p - p_before);
            continue;
        }
        // A run of twos steps s down and p up by constant amounts; take it in
        // one go, up to the step that passes a3/a2 or to the run's end, after
        // which the next quotient is above 2 again. So the whole loop takes a
        // logarithmic number of rounds.
        const std::int64_t s_step = s_before - s, p_step = p - p_before;
        const std::int64_t run = s / s_step;
        const std::int64_t gap = a2 * s - a3 * p, closing = a2 * s_step + a3 * p_step;
        const std::int64_t steps = std::min(run, (gap + closing - 1) / closing);
        s_before = s - (steps - 1) * s_step;
        p_before = p + (steps - 1) * p_step;
        s -= steps * s_step;
        p += steps * p_step;
    }
    return -a1 + a2 * (s_before - 1) + a3 * (p - 1) - std::min(a2 * s, a3 * p_before);
}

} // namespace

std::int64_t frobenius_of_three(std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (a > b)
        std::swap(a, b);
    if (b > c)
        std::swap(b, c);
    if (a > b)
        std::swap(a, b);
    if (a == 1)
        return -1;
    for (auto [x, y, z] : {std::tuple{a, b, c}, std::tuple{a, c, b}, std::tuple{b, c, a}}) {
        if (const std::int64_t d = std::gcd(x, y); d > 1)
            return d * frobenius_of_three(x / d, y / d, z) + (d - 1) * z;
    }
    return rodseth(a, b, c);
}

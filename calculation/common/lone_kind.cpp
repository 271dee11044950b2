#include "calculation/common/lone_kind.h"

#include <numeric>
#include <utility>

namespace {

// x with t * x = 1 modulo g, for t and g coprime, g > 1.
std::int64_t inverse_modulo(std::int64_t t, std::int64_t g)
{
    std::int64_t r0 = g, r1 = t % g, x0 = 0, x1 = 1;
    while (r1 != 0) {
        const std::int64_t q = r0 / r1;
        r0 = std::exchange(r1, r0 - q * r1);
        x0 = std::exchange(x1, x0 - q * x1);
    }
    return (x0 % g + g) % g;
}

} // namespace

std::optional<LoneKind> divide_out_lone_kind(std::vector<std::int32_t>& kinds)
{
    // The divisor shared by all kinds but kind i: of those before it and those after it.
    std::vector<std::int32_t> after(kinds.size() + 1, 0);
    for (std::size_t i = kinds.size(); i-- > 0;)
        after[i] = std::gcd(after[i + 1], kinds[i]);
    std::int32_t before = 0;
    for (std::size_t lone = 0; lone < kinds.size(); ++lone) {
        const std::int32_t g = std::gcd(before, after[lone + 1]);
        if (g > 1) {
            for (std::size_t i = 0; i < kinds.size(); ++i)
                if (i != lone)
                    kinds[i] /= g;
            return LoneKind{kinds[lone], g};
        }
        before = std::gcd(before, kinds[lone]);
    }
    return std::nullopt;
}

std::int32_t amount_after(std::int32_t amount, LoneKind lone)
{
    const std::int64_t g = lone.divisor, t = lone.value;
    const std::int64_t uses = amount % g * inverse_modulo(t, g) % g;
    const std::int64_t rest = amount - uses * t;
    return rest < 0 ? -1 : static_cast<std::int32_t>(rest / g);
}

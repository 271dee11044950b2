#include "calculation/common/lone_kind.h"

#include "calculation/common/inverse_modulo.h"

#include <numeric>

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

#pragma once
// lone_kind: a kind whose value t stands apart from a divisor g > 1 that all
// the other kinds share. With all kinds coprime, t and g are coprime too, and
// both questions shrink by g (Johnson's reduction, 1960):
// - every way to pay a uses t some i + g * j times, i < g the uses that leave
//   a multiple of g, and the others pay g * ((a - i * t) / g - j * t): the ways
//   to pay (a - i * t) / g with t and the others divided by g;
// - the largest unpayable amount is g * F' + (g - 1) * t, F' that of t with
//   the others divided by g.
//
// Constraints: every value >= 1, greatest common divisor 1; amount >= 0.
// Complexity: O(k log v) for k kinds up to v.

#include <cstdint>
#include <optional>
#include <vector>

struct LoneKind {
    std::int32_t value;   // t
    std::int32_t divisor; // g
};

// Finds a lone kind and divides all the other kinds by its divisor; nullopt,
// and the kinds unchanged, when no kind stands apart.
std::optional<LoneKind> divide_out_lone_kind(std::vector<std::int32_t>& kinds);

// The amount the divided kinds pay for the amount a: (a - i * t) / g, or -1
// when every use of t that leaves a multiple of g is more than a.
std::int32_t amount_after(std::int32_t amount, LoneKind lone);

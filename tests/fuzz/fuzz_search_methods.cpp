// The lattice method, the methods for values close together and for near
// multiples, the quotients' sets, and Round Robin's tables capped by a bound
// on the answer (the answer itself, in cells of one byte where it fits, and
// one that takes two) against Round Robin on arbitrary lists:
// the first byte picks 2 to 8 values, the next two bytes the smallest (up to
// 4 097), four bytes each of the others, up to 2^20. Both bounds keep each
// run within milliseconds under the sanitizers: with a small smallest value
// and others near 2^31 the lattice method can take seconds (Frobeniuszahl
// gives those lists to Round Robin). With the first byte's top bit set, the
// smallest goes up to 65 537 and the others lie within 1 024 above it:
// leading parts then pass 2^15 (a pure power of a few values, as close as
// that, takes about the smallest divided by their number), beyond the
// packed comparisons. Lists that share a divisor are skipped.

#include "calculation/search/close_values.h"
#include "calculation/search/lattice/lattice_frobenius.h"
#include "calculation/search/level_sets.h"
#include "calculation/search/near_multiples.h"
#include "calculation/search/round_robin.h"
#include "fuzz_check.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const bool close = (data[0] & 0x80) != 0;
    const std::size_t count = 2 + (data[0] & 0x7F) % 7;
    const std::int32_t smallest = close ? 2 + (data[1] | data[2] << 8) : 2 + (data[1] | (data[2] & 0x0F) << 8);
    std::vector<std::int32_t> values{smallest};
    for (std::size_t at = 3; values.size() < count && at + 4 <= size; at += 4) {
        const std::uint32_t bits =
            data[at] | data[at + 1] << 8 | data[at + 2] << 16 | std::uint32_t{data[at + 3]} << 24;
        values.push_back(close ? smallest + static_cast<std::int32_t>(bits % 1024) + 1
                               : static_cast<std::int32_t>(bits % (1u << 20)) + 1);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (values.front() < 2 || std::accumulate(values.begin(), values.end(), 0, std::gcd<int, int>) != 1)
        return 0;

    StepBudget unbounded(std::numeric_limits<std::uint64_t>::max());
    const std::optional<std::int64_t> lattice = frobenius_by_lattice(values, unbounded);
    // The table of few values close to an arithmetic progression can grow to
    // about k * spread^2 cells before it turns periodic (a second under the
    // sanitizers for a spread of 1 024): budgeted to what a spread of 128
    // takes at the most.
    StepBudget for_close(std::uint64_t{1} << 24);
    const std::optional<std::int64_t> by_differences = frobenius_of_close_values(values, for_close);
    // Offsets from multiples of the smallest are at most half of it: random
    // lists take below 2^22 steps up to 2 048, so a smallest up to 256 must be
    // answered. It gets 2^25: an offset of exactly half of it beside far
    // multiples of it with offsets of 1 to 3 (256 1152 786177) took up to
    // 1.5 * 10^7 steps on 350 000 such lists; the others keep 2^22, which
    // those they can't answer spend in full.
    StepBudget for_near(std::uint64_t{1} << (values.front() <= 256 ? 25 : 22));
    const std::optional<std::int64_t> by_offsets = frobenius_of_near_multiples(values, for_near);
    // The answer is below (a1 - 1)(ak - 1) (Brauer), so the sets take at most
    // ak quotients: where ak < 4 a1 and a1 <= 4 097, fewer than 16 388 of up to
    // 8 * 65 words each. Other lists get less, so that each run stays short.
    const bool narrow = !close && values.back() / values.front() < 4;
    StepBudget for_sets(std::uint64_t{1} << (narrow ? 24 : 20));
    const std::optional<std::int64_t> by_sets = frobenius_by_level_sets(values, for_sets, 2);
    const std::int64_t table = round_robin(values);
    const std::int64_t capped_at_the_answer = round_robin_below(values, table);
    const std::int64_t capped_in_two_bytes = round_robin_below(values, table + 300 * std::int64_t{values.front()});
    std::string listed;
    for (auto v : values)
        listed += std::to_string(v) + ' ';
    fuzz_check(lattice.has_value(), "the lattice method answers without a budget", listed);
    fuzz_check(*lattice == table, "the lattice method agrees with Round Robin",
               listed + ": " + std::to_string(*lattice) + " instead of " + std::to_string(table));
    fuzz_check(capped_at_the_answer == table && capped_in_two_bytes == table,
               "the table capped by a bound on the answer agrees with Round Robin",
               listed + ": " + std::to_string(capped_at_the_answer) + " and " + std::to_string(capped_in_two_bytes) +
                   " instead of " + std::to_string(table));
    if (narrow)
        fuzz_check(by_sets.has_value(), "values within four times a small smallest are answered by the sets", listed);
    if (by_sets)
        fuzz_check(*by_sets == table, "the quotients' sets agree with Round Robin",
                   listed + ": " + std::to_string(*by_sets) + " instead of " + std::to_string(table));
    if (values.back() - values.front() <= 128)
        fuzz_check(by_differences.has_value(), "close values are answered by their differences", listed);
    if (by_differences)
        fuzz_check(*by_differences == table, "the method for close values agrees with Round Robin",
                   listed + ": " + std::to_string(*by_differences) + " instead of " + std::to_string(table));
    if (values.front() <= 256)
        fuzz_check(by_offsets.has_value(), "near multiples of a small value are answered by their offsets", listed);
    if (by_offsets)
        fuzz_check(*by_offsets == table, "the method for near multiples agrees with Round Robin",
                   listed + ": " + std::to_string(*by_offsets) + " instead of " + std::to_string(table));
    return 0;
}

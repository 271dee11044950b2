#include "calculation/search/round_robin.h"
#include "calculation/common/processor_has_avx2.h"

#include "calculation/common/crew.h"
#include "calculation/common/table_memory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <span>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

namespace baseline {
constexpr std::size_t vector_bytes = 16;
#include "calculation/search/round_robin_sweeps.inc"
} // namespace baseline

// The same sweeps compiled for AVX2, chosen at run time where the processor
// has it, so that the program still starts on any x86 processor.
#if defined(__GNUC__) && !defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
#define TAUSCHMATIK_SWEEPS_ON_AVX2 1
#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
constexpr std::size_t vector_bytes = 32;
#include "calculation/search/round_robin_sweeps.inc"
} // namespace avx2
#pragma GCC pop_options
#endif

} // namespace

SweepUnit fastest_sweep_unit()
{
#ifdef TAUSCHMATIK_SWEEPS_ON_AVX2
    static const bool avx2 = processor_has_avx2();
    return avx2 ? SweepUnit::avx2 : SweepUnit::baseline;
#else
    return SweepUnit::baseline;
#endif
}

Cost round_robin_cost(std::span<const std::int32_t> sorted_values)
{
    const std::uint64_t m = static_cast<std::uint64_t>(sorted_values.front());
    // Each value sweeps the table twice and the folded walks about as much
    // again. The joint passes of short steps add at most 3 relaxations per
    // cell and value in each of the two orders they try, in the cache: each
    // about a twentieth of a sweep's cell step here, so even where they run
    // out and the values are swept after all, they stay within that. The
    // stored folds take at most two thirds of the table's memory.
    return {.word_operations = 4 * m * (sorted_values.size() - 1), .memory_words = m};
}

std::int64_t round_robin(std::span<const std::int32_t> sorted_values, std::size_t threads,
                         [[maybe_unused]] SweepUnit unit)
{
#ifdef TAUSCHMATIK_SWEEPS_ON_AVX2
    if (unit == SweepUnit::avx2 && fastest_sweep_unit() == SweepUnit::avx2)
        return avx2::largest_unpayable_by_sweeps(sorted_values, threads);
#endif
    return baseline::largest_unpayable_by_sweeps(sorted_values, threads);
}

namespace {

constexpr std::uint64_t short_step_cells = 64, short_step_passes = 16;

// The bytes a cell needs for quotients up to the cap, below the largest value
// of its type, which the walk takes for unreached; 0 where 16 bits don't do.
std::size_t capped_cell_bytes(std::uint64_t cap)
{
    return cap < std::numeric_limits<std::uint8_t>::max() ? 1 : cap < std::numeric_limits<std::uint16_t>::max() ? 2 : 0;
}

std::uint64_t quotient_cap(std::span<const std::int32_t> sorted_values, std::int64_t bound)
{
    const std::int64_t m = sorted_values.front();
    return static_cast<std::uint64_t>((std::max<std::int64_t>(bound, -1) + m) / m);
}

template <typename Cell>
std::int64_t capped(std::span<const std::int32_t> sorted_values, std::uint32_t cap, std::size_t threads,
                    [[maybe_unused]] SweepUnit unit)
{
#ifdef TAUSCHMATIK_SWEEPS_ON_AVX2
    if (unit == SweepUnit::avx2 && fastest_sweep_unit() == SweepUnit::avx2)
        return avx2::largest_unpayable_by_capped_sweeps<Cell>(sorted_values, cap, threads);
#endif
    return baseline::largest_unpayable_by_capped_sweeps<Cell>(sorted_values, cap, threads);
}

} // namespace

Cost round_robin_below_cost(std::span<const std::int32_t> sorted_values, std::int64_t bound)
{
    const std::size_t bytes = capped_cell_bytes(quotient_cap(sorted_values, bound));
    if (bytes == 0)
        return round_robin_cost(sorted_values);
    const std::uint64_t m = static_cast<std::uint64_t>(sorted_values.front());
    // A value took 0.085 to 0.13 ns a cell over one-byte cells here on two
    // threads, 0.19 to 0.45 ns over two-byte ones, where a word operation of
    // the 32-bit table's estimate takes 0.03 to 0.1 ns. A step through the
    // table shorter than 64 cells, which these tables take one by one, cost up
    // to 16 times as much (walked straight along the table below 16, in rows
    // of its length above).
    const std::uint64_t quarters = bytes == 1 ? 7 : 40; // of a word operation, a cell and value
    std::uint64_t passes = 0;
    for (const std::int32_t value : sorted_values.subspan(1)) {
        const std::uint64_t stride = static_cast<std::uint64_t>(value) % m;
        passes += std::min(stride, m - stride) < short_step_cells ? short_step_passes : 1;
    }
    return {.word_operations = quarters * m * passes / 4, .memory_words = (5 * m * bytes + 23) / 24};
}

std::int64_t round_robin_below(std::span<const std::int32_t> sorted_values, std::int64_t bound, std::size_t threads,
                               SweepUnit unit)
{
    const std::uint64_t cap = quotient_cap(sorted_values, bound);
    switch (capped_cell_bytes(cap)) {
    case 1:
        return capped<std::uint8_t>(sorted_values, static_cast<std::uint32_t>(cap), threads, unit);
    case 2:
        return capped<std::uint16_t>(sorted_values, static_cast<std::uint32_t>(cap), threads, unit);
    default:
        return round_robin(sorted_values, threads, unit);
    }
}

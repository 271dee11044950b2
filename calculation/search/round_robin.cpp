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

#include "calculation/search/lattice/packed_reach.h"

#include "calculation/common/processor_has_avx2.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TAUSCHMATIK_PICKS_AVX2 1
#include <immintrin.h>
#endif

namespace {

std::uint64_t unreached_baseline(const PackedExponents* a, int count, const PackedExponents& b,
                                 const PackedExponents& lanes)
{
    std::uint64_t bits = 0;
    for (int j = 0; j < count; ++j)
        bits |= std::uint64_t{!packed_reaches_any(a[j], b, lanes)} << j;
    return bits;
}

#ifdef TAUSCHMATIK_PICKS_AVX2
[[gnu::target("avx2")]] std::uint64_t unreached_avx2(const PackedExponents* a, int count, const PackedExponents& b,
                                                     const PackedExponents& lanes)
{
    static_assert(sizeof(PackedExponents) == 32);
    // A lambda wouldn't be compiled for AVX2.
#define TAUSCHMATIK_LOAD(p) _mm256_loadu_si256(reinterpret_cast<const __m256i*>((p).words.data()))
    // a's top bits are clear, so (a | top) - b is a + (top - b), the
    // difference worked out once.
    const __m256i top_less_reach =
        _mm256_sub_epi64(_mm256_set1_epi64x(static_cast<long long>(packed_top_bits)), TAUSCHMATIK_LOAD(b));
    const __m256i marked = TAUSCHMATIK_LOAD(lanes);
    std::uint64_t bits = 0;
    for (int j = 0; j < count; ++j) {
        const __m256i difference = _mm256_add_epi64(TAUSCHMATIK_LOAD(a[j]), top_less_reach);
        bits |= static_cast<std::uint64_t>(_mm256_testz_si256(difference, marked)) << j;
    }
    return bits;
#undef TAUSCHMATIK_LOAD
}
#endif

} // namespace

ReachUnit fastest_reach_unit()
{
    static const ReachUnit unit = processor_has_avx2() ? ReachUnit::avx2 : ReachUnit::baseline;
    return unit;
}

std::uint64_t packed_unreached(const PackedExponents* a, int count, const PackedExponents& b,
                               const PackedExponents& lanes, ReachUnit unit)
{
#ifdef TAUSCHMATIK_PICKS_AVX2
    if (unit == ReachUnit::avx2 && fastest_reach_unit() == ReachUnit::avx2)
        return unreached_avx2(a, count, b, lanes);
#endif
    return unreached_baseline(a, count, b, lanes);
}

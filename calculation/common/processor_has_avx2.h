#pragma once
// processor_has_avx2: whether the processor the program runs on has AVX2, for
// the loops that are compiled once more for it beside their SSE2 baseline and
// picked at run time (GCC's target_clones would need ifunc, which Windows
// executables lack). False where the compiler can't ask.
// Complexity: O(1); callers keep the answer.

inline bool processor_has_avx2()
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

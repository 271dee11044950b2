# 32-bit Windows (i686).
set(mingw_triple i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
# This build's programs run under the 32-bit wine, on machines whose kernel
# runs no 32-bit code through qemu-i386 (see scripts/wine-env.sh).
set(wine_loader_name wine)
set(wine_installer scripts/setup-wine32.sh)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Every 32-bit Windows since 8 requires SSE2; with it the search's table
# sweeps vectorise as in the 64-bit build, and doubles round as they do there
# rather than in the x87's wider registers, so the estimates that decide the
# work bound come out the same on both builds.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

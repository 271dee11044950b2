# 32-bit Windows (i686).
set(mingw_triple i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Every 32-bit Windows since 8 requires SSE2; with it the search's table
# sweeps vectorise as in the 64-bit build. Floating point stays on the x87.
set(CMAKE_C_FLAGS_INIT "-msse2")
set(CMAKE_CXX_FLAGS_INIT "-msse2")

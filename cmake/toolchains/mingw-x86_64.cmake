# 64-bit Windows (x86-64).
set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
# This build's programs run under wine64, by its loader's name, as the wine
# command picks the 32-bit loader when both are installed.
set(wine_loader_name wine64)
set(wine_installer "scripts/install-deps.sh all")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# 64-bit Windows (PE32+), for running under wine64.
set(MINGW_W64_TRIPLET x86_64-w64-mingw32)
set(MINGW_W64_PROCESSOR AMD64)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")

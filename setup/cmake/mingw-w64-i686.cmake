# 32-bit Windows (PE32).
set(MINGW_W64_TRIPLET i686-w64-mingw32)
set(MINGW_W64_PROCESSOR x86)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")

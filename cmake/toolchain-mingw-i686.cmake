# Cross-compiling for 32-bit Windows, the release program, with MinGW-w64 (Debian's
# g++-mingw-w64-i686-win32). Its tests cannot run here, so it needs no thread support.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(SLOTWRIGHT_MINGW_TRIPLE i686-w64-mingw32)
set(SLOTWRIGHT_MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)

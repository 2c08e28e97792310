# Cross-compiling for 32-bit Windows, the release program, with MinGW-w64 (Debian's
# g++-mingw-w64-i686). The release program starts no thread, so it is built with the "-win32"
# compilers; the tests' build (preset windows-i686-tests) asks for "-posix", whose thread support
# GoogleTest needs.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(SLOTWRIGHT_MINGW_TRIPLE i686-w64-mingw32)
if(NOT SLOTWRIGHT_MINGW_THREADS)
  set(SLOTWRIGHT_MINGW_THREADS win32)
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SLOTWRIGHT_MINGW_THREADS)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)

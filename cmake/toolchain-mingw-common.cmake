# Shared settings of the MinGW-w64 toolchains; the toolchain files set SLOTWRIGHT_MINGW_TRIPLE first.
set(CMAKE_SYSTEM_NAME Windows)

# The "-posix" compilers use the winpthreads thread model, which std::thread and GoogleTest need.
# A toolchain file may choose the "-win32" model (SLOTWRIGHT_MINGW_THREADS): the release program
# starts no thread, and winpthreads would add 30 KB to it.
if(NOT SLOTWRIGHT_MINGW_THREADS)
  set(SLOTWRIGHT_MINGW_THREADS posix)
endif()
set(CMAKE_C_COMPILER ${SLOTWRIGHT_MINGW_TRIPLE}-gcc-${SLOTWRIGHT_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${SLOTWRIGHT_MINGW_TRIPLE}-g++-${SLOTWRIGHT_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${SLOTWRIGHT_MINGW_TRIPLE}-windres)

# Look for libraries and headers in the MinGW tree only; never in /usr/include, whose glibc
# headers would break the build.
set(CMAKE_FIND_ROOT_PATH /usr/${SLOTWRIGHT_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows 7 and later, wide-character Windows API. Programs with a wWinMain or wmain entry add
# -municode to their own link options.
set(CMAKE_C_FLAGS_INIT "-DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0601 -DWINVER=0x0601")
set(CMAKE_CXX_FLAGS_INIT "-DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0601 -DWINVER=0x0601")
set(CMAKE_RC_FLAGS_INIT "-DUNICODE -D_UNICODE -D_WIN32_WINNT=0x0601 -DWINVER=0x0601")

# One executable with no DLL beyond Windows' own: the C++ runtime, libgcc and winpthreads are
# linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

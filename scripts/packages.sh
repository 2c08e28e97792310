#!/usr/bin/env bash
# The Debian packages each kind of build needs; sourced by the other scripts.
NATIVE_PACKAGES=(cmake make g++ googletest libgtest-dev libcli11-dev nlohmann-json3-dev)
# locales: the sources of the locales the code-page tests run Wine in (compiled by the build).
WINDOWS_PACKAGES=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine64 xvfb xauth fonts-wine locales)
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
RELEASE_PACKAGES=(cmake make g++-mingw-w64-i686 libcli11-dev nlohmann-json3-dev fakeroot git)
# The throw-away Debian guest in which the 32-bit programs run (scripts/guest); libxml2-utils
# (xmllint) reads the tests' XML results.
GUEST_PACKAGES=(qemu-system-x86 debootstrap e2fsprogs libxml2-utils)

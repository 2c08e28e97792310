// A synthetic library image for tests: an unchanged library's slot tables, label word, icon block
// and the two code runs the patch script searches for, in otherwise patterned bytes.
#pragma once

#include <cstddef>

#include "core/file_system.h"

namespace slotwright::testing {

// Where the fixture puts the two code runs the patch script changes.
inline constexpr std::size_t kFirstCodeRunOffset = 0x200;
inline constexpr std::size_t kSecondCodeRunOffset = 0x300;

// Whether byte `offset` lies in one of the 69 words an Apply writes.
bool InAppliedWord(std::size_t offset);

// An unchanged library of `size` bytes (at least the minimum library size).
Bytes UnchangedLibrary(std::size_t size = 0x1A00);

}  // namespace slotwright::testing

// A synthetic library image for tests: an unchanged library's slot tables, label word, icon block
// and the two code runs the patch script searches for, in otherwise patterned bytes.
#pragma once

#include <cstddef>

#include "core/bytes.h"
#include "tests/support/applied_words.h"

namespace slotwright::testing {

// Where the fixture puts the two code runs the patch script changes.
inline constexpr std::size_t kFirstCodeRunOffset = 0x200;
inline constexpr std::size_t kSecondCodeRunOffset = 0x300;

// The smallest library the program accepts: it ends with the last word of the icon table.
inline constexpr std::size_t kShortestLibrary = 0x17DC;

// An unchanged library of `size` bytes (at least kShortestLibrary).
Bytes UnchangedLibrary(std::size_t size = 0x1A00);

}  // namespace slotwright::testing

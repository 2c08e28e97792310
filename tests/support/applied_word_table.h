// Every word an Apply writes into the phone's toolbar library, typed from the library's layout and
// kept apart from the program's own tables, so that a wrong offset or value there fails a test.
// Free of the test framework, so that the fuzzers use it too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/bytes.h"

namespace slotwright::testing {

// Where one slot's UID lies in the first and in the second slot table.
struct ExpectedSlotWord {
  std::uint32_t first_table;
  std::uint32_t second_table;
};
extern const std::array<ExpectedSlotWord, 5> kExpectedSlotWords;  // slots 1..5

// One word of the icon-source block: its offset, the mediabar.mbm variant and the background.mif
// variant.
struct ExpectedIconWord {
  std::uint32_t offset;
  std::uint32_t mbm_icons;
  std::uint32_t mif_icons;
};
extern const std::array<ExpectedIconWord, 58> kExpectedIconWords;

// The label word and its two values.
struct ExpectedLabelWord {
  std::uint32_t offset;
  std::uint32_t captions_off;
  std::uint32_t captions_on;
};
extern const ExpectedLabelWord kExpectedLabelWord;

// One word at an offset.
struct PlacedWord {
  std::uint32_t offset;
  std::uint32_t value;
};

// The 69 words an Apply with these UIDs and options writes, in writing order.
std::vector<PlacedWord> ExpectedAppliedWords(const std::array<std::uint32_t, 5>& uids,
                                             bool mbm_icons, bool captions_off);

// `before` with those 69 words written into it: the file an Apply must leave.
Bytes WithAppliedWords(Bytes before, const std::array<std::uint32_t, 5>& uids, bool mbm_icons,
                       bool captions_off);

// Whether byte `offset` lies in one of the 69 words.
bool InAppliedWord(std::size_t offset);

}  // namespace slotwright::testing

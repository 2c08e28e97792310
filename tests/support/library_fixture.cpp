// The synthetic library image.
#include "tests/support/library_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "core/layout.h"
#include "core/patch_script.h"
#include "core/word_access.h"

namespace slotwright::testing {

bool InAppliedWord(std::size_t offset) {
  auto in_word = [offset](std::uint32_t word) { return offset >= word && offset < word + 4; };
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (in_word(FirstTableOffset(slot)) || in_word(SecondTableOffset(slot))) return true;
  for (const IconBlockRow& row : kIconBlock)
    if (in_word(row.offset)) return true;
  return in_word(kLabelWordOffset);
}

Bytes UnchangedLibrary(std::size_t size) {
  if (size < MinimumLibrarySize()) throw std::invalid_argument("fixture too small");
  Bytes bytes(size);
  // A pattern no search run of the script can match by chance.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(0xA5 ^ (i * 7));
  for (int slot = 1; slot <= kSlotCount; ++slot)
    StoreWordLE(bytes, FirstTableOffset(slot), kFirstTableOriginal[slot - 1]);
  for (std::size_t i = 0; i < kSlotCount; ++i)
    StoreWordLE(bytes, kSecondSlotTable + 4 * i, kSecondTableOriginal[i]);
  for (const IconBlockRow& row : kIconBlock) StoreWordLE(bytes, row.offset, row.mif_icons);
  StoreWordLE(bytes, kLabelWordOffset, kCaptionsOnValue);
  const std::vector<NumberedEdit> edits = StandardScriptEdits();
  const Bytes& first_code = edits.at(0).edit.search;
  const Bytes& second_code = edits.at(1).edit.search;
  std::copy(first_code.begin(), first_code.end(), bytes.begin() + kFirstCodeRunOffset);
  std::copy(second_code.begin(), second_code.end(), bytes.begin() + kSecondCodeRunOffset);
  return bytes;
}

}  // namespace slotwright::testing

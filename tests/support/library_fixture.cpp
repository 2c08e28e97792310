// The synthetic library image, built from the layout as typed for the tests.
#include "tests/support/library_fixture.h"

#include <algorithm>
#include <stdexcept>

namespace slotwright::testing {
namespace {

// What an unchanged library holds where the patch script searches, in file order.
const Bytes kFirstSlotTable = {0xC3, 0x72, 0x20, 0x10, 0x99, 0x85, 0x1F, 0x10, 0x53, 0xBB,
                               0x00, 0x20, 0xE2, 0x50, 0x27, 0x10, 0x39, 0x8D, 0x00, 0x10};
const Bytes kSecondSlotTable = {0xC3, 0x72, 0x20, 0x10, 0xC7, 0x72, 0xFF, 0xEF, 0xA0, 0x07,
                                0xE1, 0xFF, 0xE1, 0x21, 0xF9, 0xFF, 0x8F, 0x95, 0x26, 0xF0};
const Bytes kFirstCodeRun = {0xF0, 0xB5, 0x8B, 0x1A, 0xFF, 0xB0, 0x91, 0x42, 0x9E,
                             0xB0, 0x14, 0xD0, 0x09, 0xDC, 0x45, 0x4A, 0x89, 0x18,
                             0x7B, 0xD0, 0x44, 0x4A, 0x89, 0x18, 0x13};
const Bytes kSecondCodeRun = {0x49, 0x59, 0x18, 0x6D, 0xD0, 0x41, 0x4A, 0x89, 0x18};

void Put(Bytes& bytes, std::size_t offset, const Bytes& run) {
  std::copy(run.begin(), run.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

Bytes UnchangedLibrary(std::size_t size) {
  if (size < kShortestLibrary) throw std::invalid_argument("fixture too small");
  Bytes bytes(size);
  // A pattern no search run of the script can match by chance.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(0xA5 ^ (i * 7));
  // The background.mif icons and captions on, as the phone's library comes.
  bytes = WithAppliedWords(std::move(bytes), {}, /*mbm_icons=*/false, /*captions_off=*/false);
  Put(bytes, kExpectedSlotWords[0].first_table, kFirstSlotTable);
  Put(bytes, kExpectedSlotWords[0].second_table, kSecondSlotTable);
  Put(bytes, kFirstCodeRunOffset, kFirstCodeRun);
  Put(bytes, kSecondCodeRunOffset, kSecondCodeRun);
  return bytes;
}

}  // namespace slotwright::testing

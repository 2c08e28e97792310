// Checking a library after an Apply against the words it must have written.
#include "tests/support/applied_words.h"

#include <algorithm>
#include <sstream>

namespace slotwright::testing {

::testing::AssertionResult IsAppliedTo(const Bytes& after, const Bytes& before,
                                       const std::array<std::uint32_t, 5>& uids, bool mbm_icons,
                                       bool captions_off) {
  const Bytes expected = WithAppliedWords(before, uids, mbm_icons, captions_off);
  // Sizes come first because std::mismatch below is given no end for `expected` and would run past
  // it if `after` were longer.
  if (after.size() != expected.size())
    return ::testing::AssertionFailure()
           << "the file has " << after.size() << " bytes, not " << expected.size();
  const auto differ = std::mismatch(after.begin(), after.end(), expected.begin());
  if (differ.first == after.end()) return ::testing::AssertionSuccess();
  // A stream of its own takes the hex format, and int{} makes the bytes print as numbers, not
  // characters: "byte 0xC4C is 0x7, not 0x2F".
  std::ostringstream where;
  where << std::hex << std::uppercase << "byte 0x" << (differ.first - after.begin()) << " is 0x"
        << int{*differ.first} << ", not 0x" << int{*differ.second};
  return ::testing::AssertionFailure() << where.str();
}

}  // namespace slotwright::testing

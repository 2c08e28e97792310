// The five slot texts as Apply and Create patch check them: which slot is the first incomplete.
#include <gtest/gtest.h>

#include "core/slot_texts.h"

namespace slotwright {
namespace {

TEST(SlotTexts, TheFirstIncompleteSlotIsTheFirstTextNotEightCharactersLong) {
  struct Case {
    SlotTexts texts;
    std::optional<std::size_t> first_incomplete;
  };
  const Case cases[] = {
      {{"102072C3", "10207A89", "100058C5", "101F4CCE", "10008D39"}, std::nullopt},
      {{"102072C3", "10207A89", "72005C", "101F4CCE", ""}, 2},
      {{"102072C3", "10207A89", "100058C5", "101F4CCE", "10008D390"}, 4},
      {{"", "", "", "", ""}, 0},
      // Not hexadecimal but complete: the conversion refuses it later, not this check.
      {{"zzzzzzzz", "1", "100058C5", "101F4CCE", "10008D39"}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstIncompleteUidText(c.texts), c.first_incomplete) << c.texts[0] << " ...";
    EXPECT_EQ(AllUidTextsComplete(c.texts), !c.first_incomplete.has_value());
  }
}

}  // namespace
}  // namespace slotwright

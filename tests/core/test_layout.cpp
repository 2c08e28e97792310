// The layout tables: slot places, the icon block's two texts and its signature.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/layout.h"

namespace slotwright {
namespace {

TEST(Layout, SlotPlacesInBothTables) {
  const std::uint32_t first[] = {0x5C0, 0x5C4, 0x5C8, 0x5CC, 0x5D0};
  // Only the first table runs in slot order, at 0x5C0 + 4 * (slot - 1). In the second, slot 5 sits
  // at 0xD04 between slots 1 and 2, and slot 4 comes before slot 3, so no single stride fits it.
  const std::uint32_t second[] = {0xD00, 0xD08, 0xD10, 0xD0C, 0xD04};
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    EXPECT_EQ(FirstTableOffset(slot), first[slot - 1]) << "slot " << slot;
    EXPECT_EQ(SecondTableOffset(slot), second[slot - 1]) << "slot " << slot;
  }
}

// The path words hold a UTF-16 text, two code units a word, the first in the low half.
std::u16string IconPath(bool mbm_icons) {
  std::u16string text;
  // Fifteen words give 30 code units: 29 characters and the closing NUL. In the mbm text the word
  // 0x0072005C yields 0x5C, a backslash, then 0x72, an 'r'.
  for (std::size_t row = 13; row < 28; ++row) {
    const std::uint32_t word = mbm_icons ? kIconBlock[row].mbm_icons : kIconBlock[row].mif_icons;
    text.push_back(static_cast<char16_t>(word & 0xFFFF));
    text.push_back(static_cast<char16_t>(word >> 16));
  }
  return text;
}

TEST(Layout, IconPathWordsSpellTheTwoIconFiles) {
  // Building a string from the literal stops at its terminator, so the NUL held in the last word's
  // high half is added by hand.
  EXPECT_EQ(IconPath(true), std::u16string(u"c:\\resource\\apps\\mediabar.mbm") + u'\0');
  EXPECT_EQ(IconPath(false), std::u16string(u"\\resource\\apps\\background.mif") + u'\0');
}

TEST(Layout, IconBlockWordsDoNotOverlap) {
  // Collects single bytes, not offsets, so two words that start fewer than four bytes apart
  // collide too.
  std::set<std::uint32_t> bytes;
  for (const IconBlockRow& row : kIconBlock)
    for (std::uint32_t i = 0; i < 4; ++i)
      EXPECT_TRUE(bytes.insert(row.offset + i).second) << row.offset;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    EXPECT_EQ(bytes.count(FirstTableOffset(slot)), 0u);
    EXPECT_EQ(bytes.count(SecondTableOffset(slot)), 0u);
  }
  EXPECT_EQ(bytes.count(kLabelWordOffset), 0u);
}

TEST(Layout, IconTablesOfBothVariants) {
  const std::uint32_t mif_ids[] = {0x1F74, 0x1F75, 0x1F76, 0x1F7A, 0x1F7B, 0x1F7C, 0x1F77, 0x1F78,
                                   0x1F79, 0x1F71, 0x1F72, 0x1F73, 0x1F6E, 0x1F6F, 0x1F70};
  // Each k covers a pair of rows, eight bytes. For k = 5 the pair starts at 0x178C and the mbm
  // values are 10 and 11.
  for (std::size_t k = 0; k < 15; ++k) {
    const IconBlockRow& uid_row = kIconBlock[28 + 2 * k];
    const IconBlockRow& id_row = kIconBlock[29 + 2 * k];
    EXPECT_EQ(uid_row.offset, 0x1764u + 8 * k);
    EXPECT_EQ(uid_row.mbm_icons, 2 * k);
    EXPECT_EQ(id_row.mbm_icons, 2 * k + 1);
    EXPECT_EQ(uid_row.mif_icons, 0x101F86E3u);
    EXPECT_EQ(id_row.mif_icons, mif_ids[k]);
  }
}

TEST(Layout, SignatureWordsAndTheSmallestLibrary) {
  const std::pair<std::uint32_t, std::uint32_t> signature[] = {
      {0xC38, 0x46C0EAE8}, {0xC9C, 0x20009A9A}, {0x172C, 0x0072005C}, {0x1790, 0x0000000B}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(kIconBlock[kIconSignatureRows[i]].offset, signature[i].first);
    EXPECT_EQ(kIconBlock[kIconSignatureRows[i]].mbm_icons, signature[i].second);
  }
  // The last pair starts at 0x1764 + 8 * 14 = 0x17D4, and its eight bytes end at 0x17DC.
  EXPECT_EQ(MinimumLibrarySize(), 0x17DCu);
  // 58 icon rows, five slots in two tables and one label word: 58 + 10 + 1 = 69.
  EXPECT_EQ(kAppliedWordCount, 69u);
}

}  // namespace
}  // namespace slotwright

// The words an Apply writes, typed from the library's layout.
#include "tests/support/applied_word_table.h"

#include <algorithm>

namespace slotwright::testing {

// The first table holds slots 1..5 in order; the second holds them as 1, 5, 2, 4, 3.
const std::array<ExpectedSlotWord, 5> kExpectedSlotWords = {{
    {0x5C0, 0xD00},
    {0x5C4, 0xD08},
    {0x5C8, 0xD10},
    {0x5CC, 0xD0C},
    {0x5D0, 0xD04},
}};

// clang-format off
const std::array<ExpectedIconWord, 58> kExpectedIconWords = {{
    // Code words, one at an odd offset.
    {0xC38, 0x46C0EAE8, 0xA80EEAE8},
    {0xC3C, 0x46C046C0, 0xEC50F000},
    {0xC58, 0xAB07920B, 0xAB07AA97},
    {0xC64, 0x46C02200, 0x960B2200},
    {0xC68, 0x999A9899, 0x99939892},
    {0xC71, 0x979A9892, 0x909A9192},
    {0xC94, 0x920946C0, 0x9209AA9B},
    {0xC98, 0x9999920B, 0x9992960B},
    {0xC9C, 0x20009A9A, 0x20009A93},
    {0xCAA, 0x30809A9B, 0x30809A94},
    {0xCAE, 0x9B9C6BC5, 0x9B956BC5},
    {0xDD4, 0x00009710, 0x000096E0},
    {0xE9C, 0x000096E0, 0x00009710},
    // The icon file, c:\resource\apps\mediabar.mbm or \resource\apps\background.mif, in UTF-16 with a
    // closing NUL.
    {0x1728, 0x003A0063, 0x0072005C},
    {0x172C, 0x0072005C, 0x00730065},
    {0x1730, 0x00730065, 0x0075006F},
    {0x1734, 0x0075006F, 0x00630072},
    {0x1738, 0x00630072, 0x005C0065},
    {0x173C, 0x005C0065, 0x00700061},
    {0x1740, 0x00700061, 0x00730070},
    {0x1744, 0x00730070, 0x0062005C},
    {0x1748, 0x006D005C, 0x00630061},
    {0x174C, 0x00640065, 0x0067006B},
    {0x1750, 0x00610069, 0x006F0072},
    {0x1754, 0x00610062, 0x006E0075},
    {0x1758, 0x002E0072, 0x002E0064},
    {0x175C, 0x0062006D, 0x0069006D},
    {0x1760, 0x0000006D, 0x00000066},
    // The icon table: (0, 1) ... (28, 29), or (0x101F86E3, an icon id) for each of 15 entries.
    {0x1764, 0x00000000, 0x101F86E3},
    {0x1768, 0x00000001, 0x00001F74},
    {0x176C, 0x00000002, 0x101F86E3},
    {0x1770, 0x00000003, 0x00001F75},
    {0x1774, 0x00000004, 0x101F86E3},
    {0x1778, 0x00000005, 0x00001F76},
    {0x177C, 0x00000006, 0x101F86E3},
    {0x1780, 0x00000007, 0x00001F7A},
    {0x1784, 0x00000008, 0x101F86E3},
    {0x1788, 0x00000009, 0x00001F7B},
    {0x178C, 0x0000000A, 0x101F86E3},
    {0x1790, 0x0000000B, 0x00001F7C},
    {0x1794, 0x0000000C, 0x101F86E3},
    {0x1798, 0x0000000D, 0x00001F77},
    {0x179C, 0x0000000E, 0x101F86E3},
    {0x17A0, 0x0000000F, 0x00001F78},
    {0x17A4, 0x00000010, 0x101F86E3},
    {0x17A8, 0x00000011, 0x00001F79},
    {0x17AC, 0x00000012, 0x101F86E3},
    {0x17B0, 0x00000013, 0x00001F71},
    {0x17B4, 0x00000014, 0x101F86E3},
    {0x17B8, 0x00000015, 0x00001F72},
    {0x17BC, 0x00000016, 0x101F86E3},
    {0x17C0, 0x00000017, 0x00001F73},
    {0x17C4, 0x00000018, 0x101F86E3},
    {0x17C8, 0x00000019, 0x00001F6E},
    {0x17CC, 0x0000001A, 0x101F86E3},
    {0x17D0, 0x0000001B, 0x00001F6F},
    {0x17D4, 0x0000001C, 0x101F86E3},
    {0x17D8, 0x0000001D, 0x00001F70},
}};
// clang-format on

const ExpectedLabelWord kExpectedLabelWord = {0xC4C, 0x0010002F, 0x00100007};

// Builds the list as two words for each slot, then the icon block, then the label: 5 * 2 + 58 + 1
// = 69. The words do not overlap, so their order does not affect the bytes that result.
std::vector<PlacedWord> ExpectedAppliedWords(const std::array<std::uint32_t, 5>& uids,
                                             bool mbm_icons, bool captions_off) {
  std::vector<PlacedWord> words;
  // The index is the slot number less one: uids[1] is slot 2 and goes to 0x5C4 and 0xD08. The
  // layout's own slot order is already in the offsets, so the UIDs are never reordered here.
  for (std::size_t slot = 0; slot < uids.size(); ++slot) {
    words.push_back({kExpectedSlotWords[slot].first_table, uids[slot]});
    words.push_back({kExpectedSlotWords[slot].second_table, uids[slot]});
  }
  // Both icon variants cover the same 58 offsets, so choosing one overwrites the other completely,
  // whichever the library held before.
  for (const ExpectedIconWord& word : kExpectedIconWords)
    words.push_back({word.offset, mbm_icons ? word.mbm_icons : word.mif_icons});
  // The label word is part of the list with captions on as well: 0x00100007 has to replace a
  // 0x0010002F left by an earlier Apply.
  words.push_back({kExpectedLabelWord.offset, captions_off ? kExpectedLabelWord.captions_off
                                                           : kExpectedLabelWord.captions_on});
  return words;
}

// Patches its own copy of the bytes, so the caller's stay as they were. The last word ends at
// 0x17DB, so `before` needs at least 0x17DC (6108) bytes; with fewer, at() throws instead of
// writing past the end.
Bytes WithAppliedWords(Bytes before, const std::array<std::uint32_t, 5>& uids, bool mbm_icons,
                       bool captions_off) {
  // Each word goes in low byte first, one byte at a time, so odd offsets such as 0xC71 need no
  // special care. The label value 0x0010002F becomes 2F 00 10 00 from 0xC4C on.
  for (const PlacedWord& word : ExpectedAppliedWords(uids, mbm_icons, captions_off))
    for (std::size_t i = 0; i < 4; ++i)
      before.at(word.offset + i) = static_cast<std::uint8_t>(word.value >> (8 * i));
  return before;
}

bool InAppliedWord(std::size_t offset) {
  // The offsets are the same for all UIDs and options, so zero UIDs and two false flags serve as
  // well as real ones.
  const std::vector<PlacedWord> words = ExpectedAppliedWords({}, false, false);
  return std::any_of(words.begin(), words.end(), [offset](const PlacedWord& word) {
    // The end is exclusive: the label word covers 0xC4C to 0xC4F, and 0xC50 is outside. Rounding
    // `offset` down to a multiple of four would not do, since the word at 0xC71 reaches to 0xC74.
    return offset >= word.offset && offset < word.offset + 4;
  });
}

}  // namespace slotwright::testing

// The library's layout tables.
#include "core/layout.h"

#include <algorithm>

#include "core/errors.h"

namespace slotwright {

// Translates slot numbers into file offsets and file offsets back into named places, and holds the
// icon block's words for both variants. The writer, the layout check and the functions below all
// read kIconBlock, so a changed offset moves what is written, what is recognised and the minimum
// file size together. Row order matters too: kIconSignatureRows picks rows by index, so inserting
// or moving a row changes which words form the signature.
std::uint32_t FirstTableOffset(int slot) {
  if (slot < 1 || slot > kSlotCount) throw ProgramFault("slot number");
  return kFirstSlotTable + 4 * static_cast<std::uint32_t>(slot - 1);
}

// The search doubles as the range check, since a number outside 1..5 is not in the order array.
// Slot 5 stands second there, giving 0xD04, and slot 3 stands last, giving 0xD10.
std::uint32_t SecondTableOffset(int slot) {
  const auto place = std::find(kSecondTableSlotOrder.begin(), kSecondTableSlotOrder.end(), slot);
  if (place == kSecondTableSlotOrder.end()) throw ProgramFault("slot number");
  return kSecondSlotTable + 4 * static_cast<std::uint32_t>(place - kSecondTableSlotOrder.begin());
}

// clang-format off
const std::array<IconBlockRow, 58> kIconBlock = {{
    // Code words; 0xC71 is odd on purpose.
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
    // Icon file path: "c:\resource\apps\mediabar.mbm" or "\resource\apps\background.mif", NUL-ended.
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
    // Icon table: (0, 1) ... (28, 29) or (0x101F86E3, icon id) for each of 15 entries.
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

namespace {

// Both ranges are half-open, so ranges that merely touch do not overlap: the first table covers
// 0x5C0 to 0x5D3, and a byte at 0x5D4 lies outside it.
bool Overlap(std::size_t offset, std::size_t length, std::size_t start, std::size_t size) {
  return offset < start + size && start < offset + length;
}

}  // namespace

// The order of the tests decides the answer for a range that spans several places: 16 bytes from
// 0xC4A touch both the label word and the icon row at 0xC58, and the label word is reported.
LibraryPlace PlaceOfBytes(std::size_t offset, std::size_t length) {
  constexpr std::size_t kTableSize = 4 * kSlotCount;
  if (Overlap(offset, length, kFirstSlotTable, kTableSize)) return LibraryPlace::kFirstSlotTable;
  if (Overlap(offset, length, kSecondSlotTable, kTableSize)) return LibraryPlace::kSecondSlotTable;
  if (Overlap(offset, length, kLabelWordOffset, 4)) return LibraryPlace::kLabelWord;
  // Rows are tested one by one because the block has gaps: a byte at 0xC50 lies between icon rows
  // but belongs to none, so it is kOutside.
  for (const IconBlockRow& row : kIconBlock)
    if (Overlap(offset, length, row.offset, 4)) return LibraryPlace::kIconBlock;
  return LibraryPlace::kOutside;
}

std::size_t MinimumLibrarySize() {
  // Until the return, end holds the highest starting offset of a word, not the end of the file.
  std::size_t end = std::max(FirstTableOffset(kSlotCount), kSecondSlotTable + 4 * (kSlotCount - 1));
  end = std::max<std::size_t>(end, kLabelWordOffset);
  for (const IconBlockRow& row : kIconBlock) end = std::max<std::size_t>(end, row.offset);
  // Adding 4 takes in the whole last word. The highest start is the final icon row at 0x17D8, so
  // the result is 0x17DC, or 6108 bytes.
  return end + 4;
}

}  // namespace slotwright

// Where the phone's toolbar library keeps the slot UIDs, the caption switch and the icon source.
// All positions are byte offsets from the start of the file; all values are 32-bit little-endian
// words, not necessarily aligned.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace slotwright {

inline constexpr int kSlotCount = 5;

// The five UIDs are stored twice: the first table holds slots 1..5 at consecutive words, the
// second holds them in the order below.
inline constexpr std::uint32_t kFirstSlotTable = 0x5C0;
inline constexpr std::uint32_t kSecondSlotTable = 0xD00;
inline constexpr std::array<int, kSlotCount> kSecondTableSlotOrder = {1, 5, 2, 4, 3};

// What an unchanged library holds in the two tables, word by word in file order; the patch script
// searches for exactly these runs.
inline constexpr std::array<std::uint32_t, kSlotCount> kFirstTableOriginal = {
    0x102072C3, 0x101F8599, 0x2000BB53, 0x102750E2, 0x10008D39};
inline constexpr std::array<std::uint32_t, kSlotCount> kSecondTableOriginal = {
    0x102072C3, 0xEFFF72C7, 0xFFE107A0, 0xFFF921E1, 0xF026958F};

// Offset of slot `slot` (1..5) in each table.
std::uint32_t FirstTableOffset(int slot);
std::uint32_t SecondTableOffset(int slot);

// The label word switches the toolbar's captions; an unchanged library has them on.
inline constexpr std::uint32_t kLabelWordOffset = 0xC4C;
inline constexpr std::uint32_t kCaptionsOffValue = 0x0010002F;
inline constexpr std::uint32_t kCaptionsOnValue = 0x00100007;

// One word of the icon-source block: variant A takes the icons from mediabar.mbm, variant B (the
// unchanged library's) from background.mif.
struct IconBlockRow {
  std::uint32_t offset;
  std::uint32_t mbm_icons;  // variant A
  std::uint32_t mif_icons;  // variant B
};

// The 58 words of the icon-source block, in writing order: 13 code words, the icon file path as
// UTF-16 text (15 words), the icon table (15 entries of two words).
extern const std::array<IconBlockRow, 58> kIconBlock;

// Rows of kIconBlock whose variant-A words, all four present, show that a library takes its icons
// from mediabar.mbm; tested in this order.
inline constexpr std::array<std::size_t, 4> kIconSignatureRows = {0, 8, 14, 39};

// Words written by one Apply: both slot tables, the icon block and the label word.
inline constexpr std::size_t kAppliedWordCount = 2 * kSlotCount + 58 + 1;

// The places of the words Apply writes, and the rest of the file.
enum class LibraryPlace { kFirstSlotTable, kSecondSlotTable, kLabelWord, kIconBlock, kOutside };

// The first place, in the order above, that bytes [offset, offset + length) share a byte with;
// kOutside when they touch none of the words Apply writes.
LibraryPlace PlaceOfBytes(std::size_t offset, std::size_t length);

// The smallest file that holds every word the program reads or writes.
std::size_t MinimumLibrarySize();

}  // namespace slotwright

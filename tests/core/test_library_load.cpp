// Loading a library: the name checks, what is read, refusals and picker sync.
#include <gtest/gtest.h>

#include <optional>

#include "core/errors.h"
#include "core/layout.h"
#include "core/library_load.h"
#include "core/picker_sync.h"
#include "core/word_access.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::TempFolder;
using testing::UnchangedLibrary;

// The kind of the refusal a load gives; none when it loads.
std::optional<RefusalKind> RefusedAs(const LoadResult& result) {
  if (!result.refusal) return std::nullopt;
  return result.refusal->kind;
}

TEST(LibraryName, LoadingComparesTheLast18CharactersDropComparesTheWholeName) {
  struct Case {
    const char* path;
    bool load_accepts;
    bool drop_accepts;
  };
  // The expected name has 18 characters. "xfrMediaToolbar.dll" has 19, so its last 18 match but
  // the whole name does not. "rMediaToolbar.dll" has 17 and must fail without a read before its
  // start. A backslash, a slash and a drive colon all end the folder part, and case counts in the
  // extension too.
  const Case cases[] = {
      {"frMediaToolbar.dll", true, true},
      {"C:\\phone\\sys\\bin\\frMediaToolbar.dll", true, true},
      {"E:/sys/bin/frMediaToolbar.dll", true, true},
      {"C:frMediaToolbar.dll", true, true},
      {"C:\\copy\\xfrMediaToolbar.dll", true, false},
      {"C:\\copy\\frmediatoolbar.dll", false, false},
      {"C:\\copy\\frMediaToolbar.DLL", false, false},
      {"C:\\copy\\frMediaToolbar.dll.bak", false, false},
      {"C:\\copy\\", false, false},
      {"rMediaToolbar.dll", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EndsWithLibraryName(c.path), c.load_accepts) << c.path;
    EXPECT_EQ(IsLibraryFileName(c.path), c.drop_accepts) << c.path;
  }
}

TEST(LibraryState, UnchangedLibraryShowsItsSlotsWithoutLeadingZeros) {
  const LibraryState state = ReadLibraryState(UnchangedLibrary());
  const SlotTexts expected = {"102072C3", "101F8599", "2000BB53", "102750E2", "10008D39"};
  EXPECT_EQ(state.slot_texts, expected);
  EXPECT_FALSE(state.captions_off);
  EXPECT_FALSE(state.mbm_icons);
  EXPECT_EQ(state.label_word, kCaptionsOnValue);
  EXPECT_TRUE(state.known_layout);
}

TEST(LibraryState, SlotWordsRenderAsUidTexts) {
  Bytes bytes = UnchangedLibrary();
  // Zero must give "0" and not an empty text, while 0x0072005C loses its two leading zeros and
  // becomes "72005C".
  const std::uint32_t words[] = {0x101F86E3, 0x0072005C, 0, 0xB, 0xAB07AA97};
  // Only the first table is changed, so the expected texts also show that the slots are read from
  // there and not from the second table.
  for (int slot = 1; slot <= kSlotCount; ++slot)
    StoreWordLE(bytes, FirstTableOffset(slot), words[slot - 1]);
  const SlotTexts expected = {"101F86E3", "72005C", "0", "B", "AB07AA97"};
  EXPECT_EQ(ReadLibraryState(bytes).slot_texts, expected);
}

TEST(LibraryState, CaptionsOffOnlyForItsOwnValue) {
  // Captions count as off on an exact match with one value; the other words tried, zero included,
  // leave the flag false.
  const std::pair<std::uint32_t, bool> cases[] = {
      {kCaptionsOffValue, true}, {kCaptionsOnValue, false}, {0, false}, {0x2F001000, false}};
  for (const auto& [word, captions_off] : cases) {
    Bytes bytes = UnchangedLibrary();
    StoreWordLE(bytes, kLabelWordOffset, word);
    EXPECT_EQ(ReadLibraryState(bytes).captions_off, captions_off) << std::hex << word;
  }
}

TEST(LibraryState, MbmIconsNeedAllFourSignatureWords) {
  // Just the signature rows get their mbm value, and the rest of the icon block stays as it was.
  // The four words alone therefore decide the result.
  Bytes with_all = UnchangedLibrary();
  for (std::size_t row : kIconSignatureRows)
    StoreWordLE(with_all, kIconBlock[row].offset, kIconBlock[row].mbm_icons);
  EXPECT_TRUE(ReadLibraryState(with_all).mbm_icons);
  for (std::size_t missing : kIconSignatureRows) {
    // Copied afresh from the complete set, so exactly one signature word is wrong in each pass and
    // three right ones are shown not to be enough.
    Bytes bytes = with_all;
    StoreWordLE(bytes, kIconBlock[missing].offset, kIconBlock[missing].mif_icons);
    EXPECT_FALSE(ReadLibraryState(bytes).mbm_icons) << "row " << missing;
  }
}

TEST(LoadToolbarLibrary, RefusesAWrongNameWithoutOpeningAnything) {
  TempFolder folder;
  // The contents are a valid library and only the case of the name is wrong, so the refusal can
  // come from nothing but the name.
  const auto path = folder.Write("frmediatoolbar.dll", UnchangedLibrary());
  EXPECT_EQ(RefusedAs(LoadToolbarLibrary(SystemFileSystem(), path)), RefusalKind::kWrongFileName);
  // A missing file with a wrong name is refused by name, not reported as unopenable.
  EXPECT_EQ(RefusedAs(LoadToolbarLibrary(SystemFileSystem(), folder / "absent.dll")),
            RefusalKind::kWrongFileName);
}

TEST(LoadToolbarLibrary, RefusesFilesTooShortForTheLastWord) {
  TempFolder folder;
  const std::size_t minimum = MinimumLibrarySize();
  const Bytes full = UnchangedLibrary();
  // With 0x5C3 bytes the file ends at offset 0x5C2, one byte short of the first slot word at
  // 0x5C0. The last size, 0x17DB, cuts one byte off the last word needed.
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{0x5C3}, minimum - 1}) {
    const auto path = folder.Write("frMediaToolbar.dll", Bytes(full.begin(), full.begin() + size));
    EXPECT_EQ(RefusedAs(LoadToolbarLibrary(SystemFileSystem(), path)), RefusalKind::kFileTooShort)
        << size;
  }
  // The exact minimum must load, which fixes the limit from both sides.
  const auto path = folder.Write("frMediaToolbar.dll", Bytes(full.begin(), full.begin() + minimum));
  EXPECT_EQ(RefusedAs(LoadToolbarLibrary(SystemFileSystem(), path)), std::nullopt);
}

TEST(LoadToolbarLibrary, ReadsALibraryFile) {
  TempFolder folder;
  const auto path = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
  const LoadResult result = LoadToolbarLibrary(SystemFileSystem(), path);
  ASSERT_FALSE(result.refusal);
  EXPECT_EQ(result.state.slot_texts[0], "102072C3");
}

TEST(LoadToolbarLibrary, AFileThatCannotBeOpenedRaisesTheOpenError) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "dir" / "frMediaToolbar.dll");
  // The first path does not exist and the second is a folder. Both have the right name, so they
  // pass the name check and fail on opening.
  for (const auto& path : {folder / "frMediaToolbar.dll", folder / "dir" / "frMediaToolbar.dll"}) {
    try {
      LoadToolbarLibrary(SystemFileSystem(), path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const FileOpenError& error) {
      // Only the start is compared, because the reason after it comes from the system and its
      // wording varies.
      const std::string prefix = "Cannot open file \"" + PathText(path) + "\". ";
      EXPECT_EQ(std::string(error.what()).substr(0, prefix.size()), prefix);
      EXPECT_FALSE(error.reason().empty());
    }
  }
}

TEST(LoadToolbarLibrary, AFileThatOpensButCannotBeReadRaisesTheReadError) {
  TempFolder folder;
  const auto path = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
  // The file can be opened here and the fault comes with the read, which must raise its own error
  // type. The reason is the injected one, so the whole message can be compared.
  testing::FaultyFileSystem files(testing::FaultStep::kReadWholeFile);
  try {
    LoadToolbarLibrary(files, path);
    ADD_FAILURE() << "no error";
  } catch (const FileReadError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot read file \"" + PathText(path) + "\". Injected failure.");
  }
}

TEST(PickerSync, LastMatchWinsAndUnmatchedSlotsKeepTheirSelection) {
  const SlotTexts slots = {"101F86E3", "72005C", "10208A05", "0", "20000FB1"};
  const std::vector<std::string> uids = {"101F86E3", "0072005C", "10208A05", "101F86E3",
                                         "72005C",   "UID",      "20000fb1"};
  // The old selections are chosen to reveal a wrong rule. Slot 3 must move from 4 to 2, and slot 5
  // must keep 2, where a match that ignored case would give 6.
  const PickerSelections before = {std::nullopt, std::nullopt, 4u, 6u, 2u};
  const PickerSelections after = SyncPickers(slots, uids, before);
  EXPECT_EQ(after[0], 3u);  // the later of two equal lines
  EXPECT_EQ(after[1], 4u);  // only the line written without leading zeros matches
  EXPECT_EQ(after[2], 2u);
  EXPECT_EQ(after[3], 6u);  // no match: kept
  EXPECT_EQ(after[4], 2u);  // matching is case-sensitive: kept
  // An empty list matches nothing, so every selection stays, those without a value included.
  EXPECT_EQ(SyncPickers(slots, {}, before), before);
}

}  // namespace
}  // namespace slotwright

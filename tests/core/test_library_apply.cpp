// Applying to a library: exactly the 69 words change, and every refusal leaves the file alone.
#include <gtest/gtest.h>

#include "core/apply_preview.h"
#include "core/errors.h"
#include "core/library_load.h"
#include "core/word_access.h"
#include "tests/support/apply_in_one_call.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::ApplyToLibrary;
using testing::IsAppliedTo;
using testing::kShortestLibrary;
using testing::ReadFile;
using testing::TempFolder;
using testing::UnchangedLibrary;

// Each text has exactly eight characters, as Apply demands; the last keeps its leading zeros and
// is stored as 0xB.
const SlotTexts kUids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};

// The member order matters: path is initialised by writing into folder, so folder has to be
// declared first.
struct LibraryFile {
  TempFolder folder;
  std::filesystem::path path = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
};

TEST(Apply, WritesBothTablesTheChosenIconVariantAndTheLabelWord) {
  const std::array<std::uint32_t, 5> uids = {0x101F86E3, 0x10208A05, 0x2000FB1F, 0xAB07AA97, 0xB};
  for (bool mbm_icons : {false, true}) {
    for (bool captions_off : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << "mbm icons " << mbm_icons << ", captions off " << captions_off);
      // A new library for each pass, so that every combination starts from the unchanged bytes and
      // not from the previous result.
      LibraryFile library;
      // Success is an empty optional and a refusal is its kind, while bad hex digits and file
      // errors are thrown.
      ASSERT_EQ(ApplyToLibrary(SystemFileSystem(), library.path, kUids, {mbm_icons, captions_off}),
                std::nullopt);
      const Bytes after = ReadFile(library.path);
      EXPECT_TRUE(IsAppliedTo(after, UnchangedLibrary(), uids, mbm_icons, captions_off));

      // Loading the result again recognises both options as written.
      const LibraryState state = ReadLibraryState(after);
      EXPECT_EQ(state.mbm_icons, mbm_icons);
      EXPECT_EQ(state.captions_off, captions_off);
    }
  }
}

// This word starts at 0xC71, which is not a multiple of four. A write rounded down to 0xC70 would
// change the byte before it, so that byte is compared as well. In the file the word reads 92 98 9A
// 97, low byte first.
TEST(Apply, TheOddWordChangesItsOwnFourBytesOnly) {
  LibraryFile library;
  ASSERT_EQ(ApplyToLibrary(SystemFileSystem(), library.path, kUids, {true, false}), std::nullopt);
  const Bytes before = UnchangedLibrary();
  const Bytes after = ReadFile(library.path);
  EXPECT_EQ(after[0xC70], before[0xC70]);
  EXPECT_EQ(LoadWordLE(after, 0xC71), 0x979A9892u);
}

// The accepting side of the length limit; ALibraryThatShrankSinceLoading takes one byte less and
// is refused.
TEST(Apply, ALibraryOfTheShortestLengthIsAccepted) {
  TempFolder folder;
  const Bytes before = UnchangedLibrary(kShortestLibrary);
  const auto path = folder.Write("frMediaToolbar.dll", before);
  ASSERT_EQ(ApplyToLibrary(SystemFileSystem(), path, kUids, {true, true}), std::nullopt);
  EXPECT_TRUE(IsAppliedTo(ReadFile(path), before,
                          {0x101F86E3, 0x10208A05, 0x2000FB1F, 0xAB07AA97, 0xB}, true, true));
}

TEST(Apply, LowerCaseTextsAndASecondApplyGiveTheSameFile) {
  LibraryFile upper;
  LibraryFile lower;
  SlotTexts lower_texts = kUids;
  // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
  // the cast to unsigned char.
  for (std::string& text : lower_texts)
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ASSERT_EQ(ApplyToLibrary(SystemFileSystem(), upper.path, kUids, {}), std::nullopt);
  ASSERT_EQ(ApplyToLibrary(SystemFileSystem(), lower.path, lower_texts, {}), std::nullopt);
  const Bytes once = ReadFile(upper.path);
  EXPECT_EQ(ReadFile(lower.path), once);
  // Applying to an already applied library must change nothing further, so the result may not
  // depend on what the words held before.
  ASSERT_EQ(ApplyToLibrary(SystemFileSystem(), upper.path, kUids, {}), std::nullopt);
  EXPECT_EQ(ReadFile(upper.path), once);
  EXPECT_EQ(upper.folder.Names(), std::vector<std::string>{"frMediaToolbar.dll"});
}

// Every refusal leaves the library's bytes and time stamp as they were and no file behind.
class ApplyRefusal : public ::testing::Test {
 protected:
  // The time stamp catches a rewrite with identical bytes, which the comparison of contents would
  // miss; the list of names catches a temporary file left in the folder.
  void ExpectUnchanged() {
    EXPECT_EQ(ReadFile(library_.path), UnchangedLibrary());
    EXPECT_EQ(std::filesystem::last_write_time(library_.path), stamp_);
    EXPECT_EQ(library_.folder.Names(), std::vector<std::string>{"frMediaToolbar.dll"});
  }
  LibraryFile library_;
  // Read after library_ has written the file, which holds only while this member is declared below
  // it.
  std::filesystem::file_time_type stamp_ = std::filesystem::last_write_time(library_.path);
};

TEST_F(ApplyRefusal, IncompleteTexts) {
  // Lengths 0, 7, 9 and 3. "1234567" is valid hex and is still refused for its length, and "UID"
  // is refused as incomplete instead of raising a ConversionError, so the length is checked before
  // the digits.
  for (const char* text : {"", "1234567", "123456789", "UID"}) {
    SlotTexts texts = kUids;
    texts[1] = text;
    EXPECT_EQ(ApplyToLibrary(SystemFileSystem(), library_.path, texts, {}),
              RefusalKind::kIncompleteUid)
        << text;
  }
  ExpectUnchanged();
}

TEST_F(ApplyRefusal, NonHexTextsNameTheFirstBadText) {
  SlotTexts texts = kUids;
  // Both bad texts have eight characters and so pass the length check. The conversion then stops
  // at the lower index, and the message names this one and not the text of Z's.
  texts[2] = "1234 678";
  texts[4] = "ZZZZZZZZ";
  try {
    ApplyToLibrary(SystemFileSystem(), library_.path, texts, {});
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "''$1234 678'' is not a valid integer value");
  }
  ExpectUnchanged();
}

TEST_F(ApplyRefusal, ALibraryThatShrankSinceLoading) {
  const Bytes full = UnchangedLibrary();
  const Bytes shrunk(full.begin(), full.begin() + kShortestLibrary - 1);
  library_.folder.Write("frMediaToolbar.dll", shrunk);
  // The write above gave the file a new time stamp, so the one to compare with is taken again.
  // ExpectUnchanged does not fit here, as it expects the full-length bytes.
  stamp_ = std::filesystem::last_write_time(library_.path);
  EXPECT_EQ(ApplyToLibrary(SystemFileSystem(), library_.path, kUids, {}),
            RefusalKind::kFileTooShort);
  EXPECT_EQ(ReadFile(library_.path), shrunk);
  EXPECT_EQ(std::filesystem::last_write_time(library_.path), stamp_);
}

TEST_F(ApplyRefusal, ALibraryGoneSinceLoading) {
  std::filesystem::remove(library_.path);
  // Nothing may be created in place of the missing file either, which the empty folder shows
  // afterwards.
  EXPECT_THROW(ApplyToLibrary(SystemFileSystem(), library_.path, kUids, {}), FileOpenError);
  EXPECT_TRUE(library_.folder.Names().empty());
}

}  // namespace
}  // namespace slotwright

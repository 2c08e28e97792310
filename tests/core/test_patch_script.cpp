// The patch script: its exact lines, its file form, and refusals that write nothing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/patch_script.h"
#include "tests/support/expected_script.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::HexBytes;
using testing::kScriptUids;
using testing::ReadFile;
using testing::TempFolder;

// Checks the patch script as lines, as a file on disk and as the list of edits used for checking,
// against expected text kept in the test support. The file tests work in a temporary folder and
// list its names at the end, so a stray or half-written file would show. An incomplete UID comes
// back as a refusal, while a wrong digit or a failed creation is thrown.
TEST(PatchScript, LinesForFiveDifferentSlots) {
  const std::vector<std::string> expected = testing::LinesOf(testing::ExpectedScript(true));
  ASSERT_EQ(expected.size(), 9u);
  EXPECT_EQ(BuildPatchScriptLines(kScriptUids, true), expected);
  // Leaving captions on drops just the last line; the eight before it stay the same.
  EXPECT_EQ(BuildPatchScriptLines(kScriptUids, false),
            std::vector<std::string>(expected.begin(), expected.end() - 1));
}

TEST(PatchScript, UnchangedSlotUidsReplaceTheFirstTableWithItself) {
  const SlotTexts original = {"102072C3", "101F8599", "2000BB53", "102750E2", "10008D39"};
  // Index 7 is the eighth line. Each UID is written with its bytes reversed, so 102072C3 becomes
  // C3722010, and these five give the very bytes the line searches for.
  EXPECT_EQ(BuildPatchScriptLines(original, false).at(7),
            "SnR:sys\\bin\\frMediaToolbar.dll:C372201099851F1053BB0020E2502710398D0010:"
            "C372201099851F1053BB0020E2502710398D0010");
}

TEST(PatchScript, FileEndsEveryLineWithCrLfAndHasNoByteOrderMark) {
  TempFolder folder;
  const auto script = folder / "Mediabar MOD.rmp";
  // The old content is over 4000 bytes long, so a write that did not cut the file would leave a
  // tail of x behind the new script.
  folder.Write("Mediabar MOD.rmp", std::string("an older script that is longer than the new one") +
                                       std::string(4000, 'x'));
  ASSERT_EQ(WritePatchScript(SystemFileSystem(), script, kScriptUids, false), std::nullopt);
  const Bytes bytes = ReadFile(script);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), testing::ExpectedScript(false));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Mediabar MOD.rmp"});
}

TEST(PatchScript, RefusalsWriteNoFile) {
  TempFolder folder;
  const auto script = folder / "Mediabar MOD.rmp";
  SlotTexts incomplete = kScriptUids;
  // Seven digits are an unfinished entry and give a refusal; eight characters with a G among them,
  // as below, throw a ConversionError.
  incomplete[3] = "4444444";
  const std::optional<Refusal> refused =
      WritePatchScript(SystemFileSystem(), script, incomplete, true);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind, RefusalKind::kIncompleteUid);
  SlotTexts not_hex = kScriptUids;
  not_hex[0] = "1111111G";
  EXPECT_THROW((void)WritePatchScript(SystemFileSystem(), script, not_hex, true), ConversionError);
  EXPECT_TRUE(folder.Names().empty());
}

TEST(PatchScript, AFolderThatCannotTakeTheFileGivesTheCreateError) {
  TempFolder folder;
  const auto script = folder / "missing" / "Mediabar MOD.rmp";
  // Caught by hand because the message is compared as well as the type.
  try {
    (void)WritePatchScript(SystemFileSystem(), script, kScriptUids, false);
    FAIL() << "no error";
  } catch (const FileCreateError& error) {
    const std::string prefix = "Cannot create file \"" + PathText(script) + "\". ";
    // Only the start is fixed, since the reason after it comes from the system and differs between
    // platforms.
    EXPECT_EQ(std::string(error.what()).substr(0, prefix.size()), prefix);
  }
  EXPECT_TRUE(folder.Names().empty());
}

// The checker's edits are the search-and-replace lines of the typed script; the slot tables' lines
// have no replacement, as that depends on the UIDs.
TEST(PatchScript, StandardEditsForChecking) {
  struct Expected {
    std::size_t line;
    bool replacement_known;
  };
  const Expected expected[] = {{5, true}, {6, true}, {7, false}, {8, false}, {9, true}};
  const std::vector<std::string> lines = testing::LinesOf(testing::ExpectedScript(true));
  const std::vector<NumberedEdit> edits = StandardScriptEdits();
  ASSERT_EQ(edits.size(), std::size(expected));
  for (std::size_t i = 0; i < edits.size(); ++i) {
    SCOPED_TRACE(expected[i].line);
    // "SnR:path:search:replacement"; the path holds no colon.
    std::vector<std::string> fields;
    std::istringstream line(lines.at(expected[i].line - 1));
    // getline yields no field after a final colon, so a line with an empty replacement would give
    // three fields and fail the count below.
    for (std::string field; std::getline(line, field, ':');) fields.push_back(field);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(edits[i].line_number, expected[i].line);
    EXPECT_EQ(edits[i].edit.library_path, fields[1]);
    EXPECT_EQ(edits[i].edit.search, HexBytes(fields[2]));
    if (expected[i].replacement_known) {
      EXPECT_EQ(edits[i].edit.replacement, std::optional<Bytes>(HexBytes(fields[3])));
    } else {
      EXPECT_FALSE(edits[i].edit.replacement.has_value());
    }
  }
}

}  // namespace
}  // namespace slotwright

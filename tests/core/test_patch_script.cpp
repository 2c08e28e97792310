// The patch script: its exact lines, its file form, and refusals that write nothing.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/patch_script.h"
#include "tests/support/expected_script.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::HexBytes;
using testing::ReadFile;
using testing::TempFolder;

const SlotTexts kUids = {"11111111", "22222222", "33333333", "44444444", "5555555a"};

TEST(PatchScript, LinesForFiveDifferentSlots) {
  const std::vector<std::string> expected = {
      "; Patch allows to replace the application in mediabar",
      "; Test 5800. Should work on all 9.4",
      "; Thanks tovik-r patch for port C6",
      "; by brimfast",
      "SnR:sys\\bin\\frMediaToolbar.dll:F0B58B1AFFB091429EB014D009DC454A89187BD0444A891813:"
      "F0B5C046FFB091429EB014D0C046454A91427BD0444A914203",
      "SnR:sys\\bin\\frMediaToolbar.dll:4959186DD0414A8918:4A91426DD0414A9142",
      // The second table holds the slots in the order 1, 5, 2, 4, 3.
      "SnR:sys\\bin\\frMediaToolbar.dll:C3722010C772FFEFA007E1FFE121F9FF8F9526F0:"
      "111111115a555555222222224444444433333333",
      "SnR:sys\\bin\\frMediaToolbar.dll:C372201099851F1053BB0020E2502710398D0010:"
      "111111112222222233333333444444445a555555",
      "SnR:sys\\bin\\frMediaToolbar.dll:07001000:2F001000",
  };
  const std::vector<std::string> lines = BuildPatchScriptLines(kUids, true);
  EXPECT_EQ(lines, expected);

  EXPECT_EQ(BuildPatchScriptLines(kUids, false),
            std::vector<std::string>(expected.begin(), expected.end() - 1));
}

TEST(PatchScript, UnchangedSlotUidsReplaceTheFirstTableWithItself) {
  const SlotTexts original = {"102072C3", "101F8599", "2000BB53", "102750E2", "10008D39"};
  EXPECT_EQ(BuildPatchScriptLines(original, false).at(7),
            "SnR:sys\\bin\\frMediaToolbar.dll:C372201099851F1053BB0020E2502710398D0010:"
            "C372201099851F1053BB0020E2502710398D0010");
}

TEST(PatchScript, FileEndsEveryLineWithCrLfAndHasNoByteOrderMark) {
  TempFolder folder;
  const auto script = folder / "Mediabar MOD.rmp";
  folder.Write("Mediabar MOD.rmp", std::string("an older script that is longer than the new one") +
                                       std::string(4000, 'x'));
  ASSERT_EQ(WritePatchScript(SystemFileSystem(), script, kUids, false), PatchStatus::kWritten);
  const Bytes bytes = ReadFile(script);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            std::string(testing::kExpectedScriptStart) +
                "SnR:sys\\bin\\frMediaToolbar.dll:C3722010C772FFEFA007E1FFE121F9FF8F9526F0:"
                "111111115a555555222222224444444433333333\r\n"
                "SnR:sys\\bin\\frMediaToolbar.dll:C372201099851F1053BB0020E2502710398D0010:"
                "111111112222222233333333444444445a555555\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Mediabar MOD.rmp"});
}

TEST(PatchScript, RefusalsWriteNoFile) {
  TempFolder folder;
  const auto script = folder / "Mediabar MOD.rmp";
  SlotTexts incomplete = kUids;
  incomplete[3] = "4444444";
  EXPECT_EQ(WritePatchScript(SystemFileSystem(), script, incomplete, true),
            PatchStatus::kIncompleteUid);
  SlotTexts not_hex = kUids;
  not_hex[0] = "1111111G";
  EXPECT_THROW(WritePatchScript(SystemFileSystem(), script, not_hex, true), ConversionError);
  EXPECT_TRUE(folder.Names().empty());
}

TEST(PatchScript, AFolderThatCannotTakeTheFileGivesTheCreateError) {
  TempFolder folder;
  const auto script = folder / "missing" / "Mediabar MOD.rmp";
  try {
    WritePatchScript(SystemFileSystem(), script, kUids, false);
    FAIL() << "no error";
  } catch (const FileCreateError& error) {
    const std::string prefix = "Cannot create file \"" + PathText(script) + "\". ";
    EXPECT_EQ(std::string(error.what()).substr(0, prefix.size()), prefix);
  }
  EXPECT_TRUE(folder.Names().empty());
}

TEST(PatchScript, StandardEditsForChecking) {
  struct Expected {
    std::size_t line;
    const char* search;
    const char* replacement;  // none for the slot tables, whose replacement depends on the UIDs
  };
  const Expected expected[] = {
      {5, "F0B58B1AFFB091429EB014D009DC454A89187BD0444A891813",
       "F0B5C046FFB091429EB014D0C046454A91427BD0444A914203"},
      {6, "4959186DD0414A8918", "4A91426DD0414A9142"},
      {7, "C3722010C772FFEFA007E1FFE121F9FF8F9526F0", nullptr},
      {8, "C372201099851F1053BB0020E2502710398D0010", nullptr},
      {9, "07001000", "2F001000"},
  };
  const std::vector<NumberedEdit> edits = StandardScriptEdits();
  ASSERT_EQ(edits.size(), std::size(expected));
  for (std::size_t i = 0; i < edits.size(); ++i) {
    SCOPED_TRACE(expected[i].line);
    EXPECT_EQ(edits[i].line_number, expected[i].line);
    EXPECT_EQ(edits[i].edit.library_path, "sys\\bin\\frMediaToolbar.dll");
    EXPECT_EQ(edits[i].edit.search, HexBytes(expected[i].search));
    if (expected[i].replacement) {
      EXPECT_EQ(edits[i].edit.replacement, std::optional<Bytes>(HexBytes(expected[i].replacement)));
    } else {
      EXPECT_FALSE(edits[i].edit.replacement.has_value());
    }
  }
}

}  // namespace
}  // namespace slotwright

// The patch script: its exact lines, its file form, and refusals that write nothing.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/patch_script.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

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

  const std::vector<std::string> without_label = BuildPatchScriptLines(kUids, false);
  EXPECT_EQ(without_label, std::vector<std::string>(lines.begin(), lines.end() - 1));
}

TEST(PatchScript, UnchangedSlotUidsReplaceTheFirstTableWithItself) {
  const SlotTexts original = {"102072C3", "101F8599", "2000BB53", "102750E2", "10008D39"};
  const std::string line = BuildPatchScriptLines(original, false)[7];
  const std::size_t replacement = line.rfind(':');
  const std::size_t search = line.rfind(':', replacement - 1);
  EXPECT_EQ(line.substr(search + 1, replacement - search - 1), line.substr(replacement + 1));
}

TEST(PatchScript, FileEndsEveryLineWithCrLfAndHasNoByteOrderMark) {
  TempFolder folder;
  const auto script = folder / "Mediabar MOD.rmp";
  folder.Write("Mediabar MOD.rmp", std::string("an older script that is longer than the new one") +
                                       std::string(4000, 'x'));
  ASSERT_EQ(WritePatchScript(SystemFileSystem(), script, kUids, false), PatchStatus::kWritten);
  const Bytes bytes = ReadFile(script);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text, RenderScriptText(BuildPatchScriptLines(kUids, false)));
  EXPECT_EQ(text.substr(0, 2), "; ");
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  std::size_t line_ends = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line_ends;
      EXPECT_EQ(text[i - 1], '\r');
    }
  }
  EXPECT_EQ(line_ends, 8u);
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
  const std::vector<NumberedEdit> edits = StandardScriptEdits();
  ASSERT_EQ(edits.size(), 5u);
  const std::size_t lines[] = {5, 6, 7, 8, 9};
  const bool has_replacement[] = {true, true, false, false, true};
  for (std::size_t i = 0; i < edits.size(); ++i) {
    EXPECT_EQ(edits[i].line_number, lines[i]);
    EXPECT_EQ(edits[i].edit.library_path, "sys\\bin\\frMediaToolbar.dll");
    EXPECT_EQ(edits[i].edit.replacement.has_value(), has_replacement[i]);
    if (edits[i].edit.replacement) {
      EXPECT_EQ(edits[i].edit.replacement->size(), edits[i].edit.search.size());
    }
  }
  EXPECT_EQ(edits[0].edit.search.size(), 25u);
  EXPECT_EQ(edits[1].edit.search.size(), 9u);
  EXPECT_EQ(edits[4].edit.search, (Bytes{0x07, 0x00, 0x10, 0x00}));
  EXPECT_EQ(edits[4].edit.replacement, (Bytes{0x2F, 0x00, 0x10, 0x00}));
}

}  // namespace
}  // namespace slotwright

// The two fixed code changes of the patch script: which form a library holds, and that Apply
// leaves them for the script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/code_changes.h"
#include "core/patch_check.h"
#include "core/patch_script.h"
#include "tests/support/apply_in_one_call.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::ApplyToLibrary;
using testing::HexBytes;

// The runs of the script's lines 5 and 6.
const std::string kSearch5 = "F0B58B1AFFB091429EB014D009DC454A89187BD0444A891813";
const std::string kReplace5 = "F0B5C046FFB091429EB014D0C046454A91427BD0444A914203";
const std::string kSearch6 = "4959186DD0414A8918";
const std::string kReplace6 = "4A91426DD0414A9142";

// A small library: the runs in the order given, each between four filler bytes.
Bytes LibraryHolding(const std::vector<std::string>& runs) {
  Bytes bytes(4, 0xEE);
  for (const std::string& run : runs) {
    const Bytes run_bytes = HexBytes(run);
    bytes.insert(bytes.end(), run_bytes.begin(), run_bytes.end());
    bytes.insert(bytes.end(), 4, 0xEE);
  }
  return bytes;
}

TEST(ClassifyCode, StockOnlyWithBothSearchRunsAndPatchedOnlyWithBothReplacements) {
  struct Case {
    const char* name;
    std::vector<std::string> runs;
    CodeState expected;
  };
  const Case cases[] = {
      {"both search runs", {kSearch5, kSearch6}, CodeState::kStock},
      {"both search runs, in the other order", {kSearch6, kSearch5}, CodeState::kStock},
      {"a search run twice", {kSearch5, kSearch6, kSearch5}, CodeState::kStock},
      {"both replacement runs", {kReplace5, kReplace6}, CodeState::kPatched},
      {"line 5 patched, line 6 stock", {kReplace5, kSearch6}, CodeState::kUnknown},
      {"line 5 stock, line 6 patched", {kSearch5, kReplace6}, CodeState::kUnknown},
      {"no run at all", {}, CodeState::kUnknown},
      {"only the search run of line 5", {kSearch5}, CodeState::kUnknown},
      {"only the replacement run of line 6", {kReplace6}, CodeState::kUnknown},
      {"line 5 in both forms", {kSearch5, kReplace5, kSearch6}, CodeState::kUnknown},
      {"line 6 in both forms", {kReplace5, kReplace6, kSearch6}, CodeState::kUnknown},
      {"every run", {kSearch5, kReplace5, kSearch6, kReplace6}, CodeState::kUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClassifyCode(LibraryHolding(c.runs)), c.expected);
  }
  // A run cut short is not the run.
  EXPECT_EQ(ClassifyCode(LibraryHolding({kSearch5, kSearch6.substr(0, 16)})), CodeState::kUnknown);
}

// The window's Apply and the tool's write the slots and options only: the script's two code
// changes still find their runs once, where they were.
TEST(CodeChanges, ApplyLeavesBothForThePatchScript) {
  const SlotTexts uids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};
  for (const ApplyOptions options : {ApplyOptions{false, false}, ApplyOptions{true, true}}) {
    SCOPED_TRACE(::testing::Message()
                 << "mbm " << options.mbm_icons << ", captions off " << options.captions_off);
    testing::TempFolder folder;
    const auto library = folder.Write("frMediaToolbar.dll", testing::UnchangedLibrary());
    ASSERT_EQ(ApplyToLibrary(SystemFileSystem(), library, uids, options), std::nullopt);
    const Bytes after = testing::ReadFile(library);
    EXPECT_EQ(ClassifyCode(after), CodeState::kStock);

    const auto script = folder / "Mediabar MOD.rmp";
    ASSERT_EQ(WritePatchScript(SystemFileSystem(), script, uids, options.captions_off),
              std::nullopt);
    const Bytes script_bytes = testing::ReadFile(script);
    const std::vector<ScriptLine> lines = ParseScriptText(
        std::string_view(reinterpret_cast<const char*>(script_bytes.data()), script_bytes.size()));
    ASSERT_GE(lines.size(), 6u);
    const std::pair<std::size_t, std::size_t> line_and_offset[] = {
        {5, testing::kFirstCodeRunOffset}, {6, testing::kSecondCodeRunOffset}};
    for (const auto& [line, offset] : line_and_offset) {
      SCOPED_TRACE(line);
      ASSERT_EQ(lines[line - 1].kind, ScriptLineKind::kEdit);
      EXPECT_EQ(CheckEdit(lines[line - 1].edit, after).search_offsets,
                std::vector<std::size_t>{offset});
    }
  }
}

}  // namespace
}  // namespace slotwright

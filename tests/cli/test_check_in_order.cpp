// slotwright-cli check runs a script's lines in order and names where each run lies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/support/applied_word_table.h"
#include "tests/support/library_fixture.h"
#include "tests/support/script_uid_sets.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::CliRun;
using testing::RunTool;
using testing::TempFolder;

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// The two paths one check run takes. Both lie in the caller's temporary folder, so they are of use
// as long as that folder exists.
struct CheckedScript {
  std::filesystem::path library;
  std::filesystem::path script;
};

// The script comes from the UID set while the library bytes are passed apart, so a test can pair a
// script with a library that was changed beforehand.
CheckedScript WriteBoth(const TempFolder& folder, const Bytes& library,
                        const testing::ScriptUidSet& set) {
  return {folder.Write("frMediaToolbar.dll", library),
          folder.Write("Mediabar MOD.rmp", testing::ExpectedScriptFor(set))};
}

// Slot 2 of this set has the label word's value. It lies one word into the first table, 0x5C0 + 4
// = 0x5C4, and two words into the second, 0xD00 + 8 = 0xD08, since that table is ordered slot 1,
// 5, 2, 4, 3.
TEST(CliCheckInOrder, ALabelRunWrittenByTheSlotLinesIsFoundThreeTimesAtTheLabelLine) {
  TempFolder folder;
  const CheckedScript files =
      WriteBoth(folder, testing::UnchangedLibrary(), testing::kLabelRunUids);
  const CliRun run = RunTool({"check", files.library.string(), files.script.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, Lines({"line 5: fine: found once at 0x200 (code)",
                            "line 6: fine: found once at 0x300 (code)",
                            "line 7: fine: found once at 0xD00 (second slot table)",
                            "line 8: fine: found once at 0x5C0 (first slot table)",
                            "line 9: more than once: found 3 times at 0x5C4 (first slot table), "
                            "0xC4C (label word), 0xD08 (second slot table)"}));
  EXPECT_EQ(run.err,
            "slotwright-cli: line 9 is the first line that is not fine: its search run occurs 3 "
            "times\n");
}

// The warning's case on a real library: a 00 after the first slot table completes the label run
// that slot 5 of these UIDs starts, so the label line meets it twice.
TEST(CliCheckInOrder, ALabelRunAcrossTheFirstTablesEndIsFoundByTheLabelLine) {
  TempFolder folder;
  Bytes library = testing::UnchangedLibrary();
  // Slot 5 fills 0x5D0 to 0x5D3 and ends in the bytes 07 00 10. This 00 at 0x5D4 makes the run 07
  // 00 10 00, which starts at 0x5D1.
  library[0x5D4] = 0x00;
  const CheckedScript files = WriteBoth(folder, library, testing::kLabelRunAcrossEdgeUids);
  const CliRun run = RunTool({"check", files.library.string(), files.script.string()});
  EXPECT_EQ(run.status, 1);
  // The run is placed by its first byte, so it counts as first slot table although its last byte
  // lies behind the table.
  EXPECT_EQ(run.out, Lines({"line 5: fine: found once at 0x200 (code)",
                            "line 6: fine: found once at 0x300 (code)",
                            "line 7: fine: found once at 0xD00 (second slot table)",
                            "line 8: fine: found once at 0x5C0 (first slot table)",
                            "line 9: more than once: found 2 times at 0x5D1 (first slot table), "
                            "0xC4C (label word)"}));
}

TEST(CliCheckInOrder, JsonGivesTheSameAsData) {
  TempFolder folder;
  const CheckedScript files =
      WriteBoth(folder, testing::UnchangedLibrary(), testing::kLabelRunUids);
  const CliRun run = RunTool({"check", files.library.string(), files.script.string(), "--json"});
  EXPECT_EQ(run.status, 1);
  // The same places as in the text report, but in decimal: 0x5C4 is 1476, 0xC4C is 3148 and 0xD08
  // is 3336. The output is compared as a whole, so the order of the keys matters too.
  EXPECT_EQ(run.out,
            "{\"lines\":["
            "{\"line\":5,\"verdict\":\"fine\",\"found\":[{\"offset\":512,\"place\":\"code\"}],"
            "\"found_count\":1,\"replacement\":[],\"replacement_count\":0},"
            "{\"line\":6,\"verdict\":\"fine\",\"found\":[{\"offset\":768,\"place\":\"code\"}],"
            "\"found_count\":1,\"replacement\":[],\"replacement_count\":0},"
            "{\"line\":7,\"verdict\":\"fine\",\"found\":[{\"offset\":3328,\"place\":\"second "
            "slot table\"}],\"found_count\":1,\"replacement\":[],\"replacement_count\":0},"
            "{\"line\":8,\"verdict\":\"fine\",\"found\":[{\"offset\":1472,\"place\":\"first "
            "slot table\"}],\"found_count\":1,\"replacement\":[],\"replacement_count\":0},"
            "{\"line\":9,\"verdict\":\"more than once\",\"found\":["
            "{\"offset\":1476,\"place\":\"first slot table\"},"
            "{\"offset\":3148,\"place\":\"label word\"},"
            "{\"offset\":3336,\"place\":\"second slot table\"}],\"found_count\":3,"
            "\"replacement\":[],\"replacement_count\":0}],"
            "\"fine\":false,\"first_not_fine\":9}\n");
}

TEST(CliCheckInOrder, AfterApplyTheFirstTableRunInTheSecondTableIsInTheWrongPlace) {
  TempFolder folder;
  const testing::ScriptUidSet& set = testing::kFirstTableRunUids;
  const Bytes applied = testing::WithAppliedWords(
      testing::UnchangedLibrary(), {0x102072C3, 0x2000BB53, 0x10008D39, 0x102750E2, 0x101F8599},
      false, set.captions_off);
  const CheckedScript files = WriteBoth(folder, applied, set);
  const CliRun run = RunTool({"check", files.library.string(), files.script.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.out,
      Lines({"line 5: fine: found once at 0x200 (code)", "line 6: fine: found once at 0x300 (code)",
             "line 7: already applied: not found; replacement at 0xD00 (second slot table)",
             "line 8: wrong place: found once at 0xD00 (second slot table)"}));
  EXPECT_EQ(run.err,
            "slotwright-cli: line 7 is the first line that is not fine: it is already applied: "
            "its replacement is there and its search run is not\n");
}

// The code changed by a script, then UIDs applied whose bytes spell the second code line's
// search run: that run lies only in the first slot table, which is not the code.
TEST(CliCheckInOrder, ACodeRunFoundOnlyInASlotTableIsInTheWrongPlace) {
  TempFolder folder;
  Bytes library = testing::UnchangedLibrary();
  const Bytes patched_code = {0x4A, 0x91, 0x42, 0x6D, 0xD0, 0x41, 0x4A, 0x91, 0x42};
  std::copy(patched_code.begin(), patched_code.end(),
            library.begin() + testing::kSecondCodeRunOffset);
  library = testing::WithAppliedWords(
      library, {0x6D185949, 0x894A41D0, 0x00000018, 0x102750E2, 0x10008D39}, false, false);
  const std::filesystem::path path = folder.Write("frMediaToolbar.dll", library);
  const CliRun run = RunTool({"check", path.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, Lines({"line 5: fine: found once at 0x200 (code)",
                            "line 6: wrong place: found once at 0x5C0 (first slot table)",
                            "line 7: missing: not found", "line 8: missing: not found",
                            "line 9: fine: found once at 0xC4C (label word)"}));
  EXPECT_EQ(run.err,
            "slotwright-cli: line 6 is the first line that is not fine: its search run lies in the "
            "first slot table, not where the line is for\n");
}

}  // namespace
}  // namespace slotwright

// slotwright-cli check: each line of a patch script looked for in a library, and the exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/layout.h"
#include "core/word_access.h"
#include "tests/cli/cli_runner.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::CliRun;
using testing::FolderSnapshot;
using testing::kFixtureUids;
using testing::Lines;
using testing::RunTool;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;
using testing::WriteLibrary;

// Runs the check command on a fixture library in a temporary folder and compares its answer for
// each script line, with the offsets and named places where the run was found. Without a script
// argument the tool uses its standard script; the other tests write their own script and may first
// plant extra words in the library. The exit status is 0 only when the script has at least one SnR
// line and every such line is fine.
TEST(CliCheck, TheStandardScriptFindsEveryRunOnceInAnUnchangedLibrary) {
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  const CliRun run = RunTool({"check", library.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Lines({"line 5: fine: found once at 0x200 (code)",
                            "line 6: fine: found once at 0x300 (code)",
                            "line 7: fine: found once at 0xD00 (second slot table)",
                            "line 8: fine: found once at 0x5C0 (first slot table)",
                            "line 9: fine: found once at 0xC4C (label word)"}));
  EXPECT_EQ(run.err, "");
}

TEST(CliCheck, AfterApplyingCaptionsOffTheLabelLineIsAlreadyApplied) {
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  // An assertion, because every expectation below depends on the library having been changed.
  ASSERT_EQ(RunTool({"apply", library.string(), "--uids", kFixtureUids, "--captions-off"}).status,
            0);
  // Taken after apply, so the comparison at the end covers check alone and shows that it writes
  // nothing to the folder.
  const FolderSnapshot before = SnapshotOf(folder.path());

  const CliRun run = RunTool({"check", library.string()});
  EXPECT_NE(run.status, 0);
  // Apply writes the slots into the second table over what the code there held.
  EXPECT_EQ(
      run.out,
      Lines({"line 5: fine: found once at 0x200 (code)", "line 6: fine: found once at 0x300 (code)",
             "line 7: missing: not found", "line 8: fine: found once at 0x5C0 (first slot table)",
             "line 9: already applied: not found; replacement at 0xC4C (label word)"}));
  EXPECT_EQ(run.err.rfind("slotwright-cli: ", 0), 0u) << run.err;
  EXPECT_TRUE(SnapshotOf(folder.path()) == before);
}

TEST(CliCheck, ReportsAUserScriptLineByLineAndNamesMalformedLines) {
  TempFolder folder;
  Bytes bytes = UnchangedLibrary();
  StoreWordLE(bytes, 0x40, kCaptionsOnValue);  // a second copy of the label run
  const std::filesystem::path library = WriteLibrary(folder, bytes);
  const std::string script =
      "; my own script\r\n"                                                         // 1
      "\r\n"                                                                        // 2
      "snr:sys\\bin\\frMediaToolbar.dll:4959186DD0414A8918:4A91426DD0414A9142\r\n"  // 3
      "SnR:sys\\bin\\frMediaToolbar.dll:07001000:2F001000\n"                        // 4
      "SnR:sys\\bin\\frMediaToolbar.dll:0700100:2F00100\r"                          // 5
      "SnR:sys\\bin\\frMediaToolbar.dll:07001000\r\n"                               // 6
      "Replace:a:07:2F\r\n"                                                         // 7
      "SnR:x:07001000:2F00100Z\r\n"                                                 // 8
      "SnR:x:0700:2F001000\r\n"                                                     // 9
      "SnR:sys\\bin\\frMediaToolbar.dll:DEADBEEF:FEEDFACE\r\n"                      // 10
      + std::string("\0\xFF\x01:\x80", 5) + "\r\n";                                 // 11
  const std::filesystem::path script_path = folder.Write("user.rmp", script);

  const CliRun run = RunTool({"check", library.string(), script_path.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            Lines({"line 3: fine: found once at 0x300 (code)",
                   "line 4: more than once: found 2 times at 0x40 (elsewhere), 0xC4C (label word)",
                   "line 5: malformed: the search bytes have an odd number of hexadecimal digits",
                   "line 6: malformed: a SnR line needs four fields separated by \":\"",
                   "line 7: malformed: not a comment and not a SnR line",
                   "line 8: malformed: the replacement bytes hold a character that is not a "
                   "hexadecimal digit",
                   "line 9: malformed: the search and replacement bytes differ in length",
                   "line 10: missing: not found",
                   "line 11: malformed: not a comment and not a SnR line"}));
  EXPECT_NE(run.err.find("6 malformed"), std::string::npos) << run.err;
}

// A run found many times is listed by its first eight offsets; the count follows only when some
// were left out.
TEST(CliCheck, ListsEightOffsetsAndCountsTheRestOnlyWhenThereAreMore) {
  struct Case {
    int copies;
    std::string line;
  };
  // Eight and nine copies lie on either side of the limit: the first is listed in full without a
  // trailing count, the second adds "... (9 in all)".
  const Case cases[] = {
      {8,
       "line 1: more than once: found 8 times at 0x1000 (elsewhere), 0x1010 (elsewhere), 0x1020 "
       "(elsewhere), 0x1030 (elsewhere), 0x1040 (elsewhere), 0x1050 (elsewhere), 0x1060 "
       "(elsewhere), 0x1070 (elsewhere)"},
      {9,
       "line 1: more than once: found 9 times at 0x1000 (elsewhere), 0x1010 (elsewhere), 0x1020 "
       "(elsewhere), 0x1030 (elsewhere), 0x1040 (elsewhere), 0x1050 (elsewhere), 0x1060 "
       "(elsewhere), 0x1070 (elsewhere), ... (9 in all)"},
  };
  TempFolder folder;
  // The search bytes are 0xDEADBEEF in little-endian order, matching how the loop below stores
  // each copy.
  const std::filesystem::path script =
      folder.Write("s.rmp", "SnR:sys\\bin\\frMediaToolbar.dll:EFBEADDE:CEFAEDFE\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copies);
    // Each case starts from a fresh library, so copies from the previous case cannot add to the
    // count.
    Bytes bytes = UnchangedLibrary();
    // Copies are 16 bytes apart, so these four-byte runs never overlap. The eighth lands at
    // 0x1070, the last offset listed, and the ninth at 0x1080, which appears only in the total.
    for (int copy = 0; copy < c.copies; ++copy)
      StoreWordLE(bytes, 0x1000 + 0x10 * copy, 0xDEADBEEF);
    const std::filesystem::path library = WriteLibrary(folder, bytes);
    const CliRun run = RunTool({"check", library.string(), script.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, Lines({c.line}));
  }
}

TEST(CliCheck, ScriptsThatCannotPassExitOne) {
  struct Case {
    const char* name;
    std::string script;
    int status;
  };
  const std::string line = "SnR:sys\\bin\\frMediaToolbar.dll:";
  const Case cases[] = {
      {"every line found once",
       "; x\r\n" + line + "F0B58B1A:F0B5C046\r\n" + line + "07001000:2F001000\r\n", 0},
      {"saved by Notepad as UTF-8, with a byte-order mark",
       "\xEF\xBB\xBF" + line + "F0B58B1A:F0B5C046\r\n" + line + "07001000:2F001000\r\n", 0},
      {"no SnR line", "; only a comment\r\n\r\n", 1},
      {"empty file", "", 1},
      {"one line missing", line + "F0B58B1A:F0B5C046\r\n" + line + "DEADBEEF:00000000\r\n", 1},
  };
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = testing::RunCheck(folder, library, c.script);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
  }
  // This script is never written, so the run fails on opening it although the library is good.
  // Only the start of the message is compared, leaving the path and reason free.
  const CliRun missing = RunTool({"check", library.string(), (folder / "absent.rmp").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.rfind("slotwright-cli: Cannot open file", 0), 0u) << missing.err;
}

}  // namespace
}  // namespace slotwright

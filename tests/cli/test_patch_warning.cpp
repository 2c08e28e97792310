// slotwright-cli patch warns about a script whose lines feed each other, and writes it all the
// same, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "tests/cli/cli_runner.h"
#include "tests/support/script_uid_sets.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::ScriptUidSet;

// Runs patch on named sets of UIDs and compares the whole error text with the warning expected for
// each set. UidsArgument joins a set's texts into the value of --uids, and the table below pairs
// each set with its warning or with none. Whatever the warning, the status, the printed path and
// the written bytes must be those of an ordinary run.
std::string UidsArgument(const SlotTexts& uids) {
  std::string text;
  // The comma depends on text already gathered, so the first UID must not be empty.
  for (const std::string& uid : uids) text += (text.empty() ? "" : ",") + uid;
  return text;
}

TEST(CliPatchWarning, OnlyUnsafeScriptsWarnAndEveryScriptIsWrittenAsTyped) {
  const std::string feeds_label =
      "slotwright-cli: warning: the script is unsafe to run: line 7 writes another copy of line "
      "9's search run, line 8 writes another copy of line 9's search run, so the phone's tool "
      "may write a line over the wrong bytes or refuse the whole script; run a second time, line "
      "9 would change the library again. The script is written all the same.\n";
  const std::string feeds_first_table =
      "slotwright-cli: warning: the script is unsafe to run: line 7 writes another copy of line "
      "8's search run, so the phone's tool may write a line over the wrong bytes or refuse the "
      "whole script; run a second time, line 8 would change the library again. The script is "
      "written all the same.\n";
  // The bytes beside the slot tables are unknown: a run completed across a table's edge may be
  // another copy.
  const std::string across_first_table_end =
      "slotwright-cli: warning: the script is unsafe to run: line 8 may write another copy of line "
      "9's search run (with the library's bytes beside what it writes), so the phone's tool may "
      "write a line over the wrong bytes or refuse the whole script. The script is written all "
      "the same.\n";
  // Both clauses say "may", since the copy depends on library bytes that the script does not hold.
  // As in the warning above, the sentence about a second run is then absent.
  const std::string zeros_before_both_tables =
      "slotwright-cli: warning: the script is unsafe to run: line 7 may write another copy of line "
      "9's search run (with the library's bytes beside what it writes), line 8 may write another "
      "copy of line 9's search run (with the library's bytes beside what it writes), so the "
      "phone's tool may write a line over the wrong bytes or refuse the whole script. The script "
      "is written all the same.\n";
  // An empty warning means that nothing at all may appear on the error stream.
  struct Case {
    const ScriptUidSet* set;
    std::string warning;
  };
  const Case cases[] = {
      {&testing::kOrdinaryUids, ""},
      {&testing::kStockUids, ""},
      {&testing::kLabelRunUids, feeds_label},
      {&testing::kFirstTableRunUids, feeds_first_table},
      {&testing::kLabelRunAcrossEdgeUids, across_first_table_end},
      {&testing::kCodeRunUids, ""},
      {&testing::kZeroUids, zeros_before_both_tables},
      {&testing::kAllOnesUids, ""},
      {&testing::kOtherUids, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set->name);
    testing::TempFolder folder;
    const auto script = folder / "Mediabar MOD.rmp";
    std::vector<std::string> arguments = {"patch", "--uids", UidsArgument(c.set->uids), "--output",
                                          script.string()};
    // The set itself decides this option, because a label line in the script is one more line that
    // the others can feed.
    if (c.set->captions_off) arguments.push_back("--captions-off");
    const testing::CliRun run = testing::RunTool(arguments);
    // A warning is not a failure: the status stays 0 and the path is still printed on the output
    // stream, apart from the warning.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, script.string() + "\n");
    EXPECT_EQ(run.err, c.warning);
    const Bytes written = testing::ReadFile(script);
    // The whole file is compared, so an unsafe line may not be dropped, reordered or altered on
    // the way.
    EXPECT_EQ(std::string(written.begin(), written.end()), testing::ExpectedScriptFor(*c.set));
  }
}

}  // namespace
}  // namespace slotwright

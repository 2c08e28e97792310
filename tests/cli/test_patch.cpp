// slotwright-cli patch: the script written byte for byte, and no file when it cannot be.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_messages.h"
#include "tests/cli/cli_runner.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/expected_script.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::CliRun;
using testing::CurrentFolderScope;
using testing::kNewUids;
using testing::ReadFile;
using testing::RunTool;
using testing::TempFolder;

// Runs the tool's patch command inside temporary folders and compares its exit status, its output,
// its error text and the files on disk. The first test covers the default file name in the current
// folder, then a named output file that already exists. The second gives bad UIDs or a path that
// cannot be created, and expects an error and an empty folder.
TEST(CliPatch, WritesTheScriptToTheCurrentFolderOrTheGivenFile) {
  // The UIDs of kNewUids, byte-reversed, in the second table's order and in slot order.
  const std::string script = std::string(testing::kExpectedScriptStart) +
                             "SnR:sys\\bin\\frMediaToolbar.dll:"
                             "C3722010C772FFEFA007E1FFE121F9FF8F9526F0:"
                             "E3861F10341228109a9a002097AA07AB0B000000\r\n"
                             "SnR:sys\\bin\\frMediaToolbar.dll:"
                             "C372201099851F1053BB0020E2502710398D0010:"
                             "E3861F109a9a00200B00000097AA07AB34122810\r\n";
  TempFolder folder;
  {
    // Without --output the script goes to the current folder, so this run needs the temporary
    // folder to be the current one.
    CurrentFolderScope in_folder(folder.path());
    const CliRun run = RunTool({"patch", "--uids", kNewUids});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Built from current_path(), because the system may spell the folder differently from
    // folder.path(), for instance when a link leads to it.
    const std::filesystem::path written = std::filesystem::current_path() / "Mediabar MOD.rmp";
    EXPECT_EQ(run.out, written.string() + "\n");
    EXPECT_EQ(ReadFile(written), Bytes(script.begin(), script.end()));
  }

  const std::filesystem::path output = folder / "out.rmp";
  folder.Write("out.rmp", std::string("an older file, replaced without a question"));
  const CliRun run =
      RunTool({"patch", "--captions-off", "--uids", kNewUids, "--output", output.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, output.string() + "\n");
  // --captions-off adds one line at the end and leaves the lines before it as they were.
  const std::string with_label = script + testing::kExpectedLabelLine;
  EXPECT_EQ(ReadFile(output), Bytes(with_label.begin(), with_label.end()));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Mediabar MOD.rmp", "out.rmp"}));
}

TEST(CliPatch, RefusalsAndFailuresWriteNoFile) {
  struct Case {
    std::string uids;
    std::string output_name;
    std::string message_start;
  };
  // The fourth UID has seven digits in the first case and a G among its eight characters in the
  // second. The third case has good UIDs but names a folder that does not exist.
  const Case cases[] = {
      {"101F86E3,20009A9A,0000000B,AB07AA9,10281234", "out.rmp", testing::kIncompleteUidMessage},
      {"101F86E3,20009A9A,0000000B,AB07AA9G,10281234", "out.rmp",
       "slot 4: \"AB07AA9G\" is not 8 hexadecimal digits"},
      {kNewUids, "no such folder/out.rmp", "Cannot create file \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uids + " " + c.output_name);
    TempFolder folder;
    const CliRun run =
        RunTool({"patch", "--uids", c.uids, "--output", (folder / c.output_name).string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // rfind from position 0 can match only at the start, so this is a prefix test. The rest of the
    // text is shown on failure but not compared.
    EXPECT_EQ(run.err.rfind("slotwright-cli: " + c.message_start, 0), 0u) << run.err;
    EXPECT_TRUE(folder.Names().empty());
  }
}

}  // namespace
}  // namespace slotwright

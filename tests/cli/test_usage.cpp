// slotwright-cli's usage errors (exit 2, nothing touched), an unknown command, --help and
// --version.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::CliRun;
using testing::CurrentFolderScope;
using testing::FolderSnapshot;
using testing::kNewUids;
using testing::RunTool;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;
using testing::WriteLibrary;

// Runs the command line tool through RunTool and compares its exit status, output and error text.
// The cases stand in tables of argument lists, and the longer tables trace their list so that a
// failure shows the arguments behind it. Mistakes must give status 2, an empty output and a
// message on the error side, while help and version give status 0 and print to the output.
TEST(CliUsage, MistakesInTheArgumentsExitTwoAndTouchNothing) {
  // LIB stands for the path of a real library, filled in below. The lists of UIDs probe the count
  // of five from both sides: four, six, five followed by a comma, which leaves an empty sixth
  // field, and an empty text.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"show"},
      {"show", "LIB", "--colour"},
      {"show", "LIB", "LIB"},
      {"apply", "LIB"},
      {"apply", "--uids", kNewUids},
      {"apply", "LIB", "--uids", "101F86E3,20009A9A,0000000B,AB07AA97"},
      {"apply", "LIB", "--uids", "101F86E3,20009A9A,0000000B,AB07AA97,10281234,10281234"},
      {"apply", "LIB", "--uids", "101F86E3,20009A9A,0000000B,AB07AA97,10281234,"},
      {"apply", "LIB", "--uids", ""},
      {"apply", "LIB", "--uids"},
      {"patch"},
      {"patch", "--uids", "101F86E3"},
      {"patch", "--uids", kNewUids, "extra"},
      {"patch", "--uids", kNewUids, "--output"},
      {"check"},
  };
  for (const std::vector<std::string>& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    TempFolder folder;
    const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
    std::vector<std::string> arguments = c;
    // The loop changes the copy, as the table is const; an argument is replaced when the whole of
    // it equals LIB.
    for (std::string& argument : arguments)
      if (argument == "LIB") argument = library.string();
    const FolderSnapshot before = SnapshotOf(folder.path());
    // The lambda ends the life of in_folder before the second snapshot. Running inside the folder
    // puts a file written under a relative name where the snapshots would show it.
    const CliRun run = [&] {
      CurrentFolderScope in_folder(folder.path());
      return RunTool(arguments);
    }();
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // wording to the next test.
    EXPECT_EQ(run.err.rfind("slotwright-cli: ", 0), 0u) << run.err;
    EXPECT_TRUE(SnapshotOf(folder.path()) == before);
  }
}

TEST(CliUsage, UsageErrorsNameTheMistake) {
  const std::string more = "slotwright-cli: run with --help for more information\n";
  // "1,2" has two fields instead of five, while "1,2,3,4,5" has the right count, so there --bogus
  // is what gets reported.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "slotwright-cli: A subcommand is required\n" + more},
      {{"show"}, "slotwright-cli: LIBRARY is required\n" + more},
      {{"show", "a", "b"}, "slotwright-cli: The following argument was not expected: b\n" + more},
      {{"apply", "a", "--uids", "1,2"},
       "slotwright-cli: --uids: needs five UIDs separated by commas\n" + more},
      {{"patch", "--uids", "1,2,3,4,5", "--bogus"},
       "slotwright-cli: The following argument was not expected: --bogus\n" + more},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const CliRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, message);
  }
}

TEST(CliUsage, AnUnknownCommandIsNamedWithTheListOfCommands) {
  // Show differs from a real command in case and catalog in spelling; neither may be taken for the
  // command it resembles.
  for (const char* command : {"foo", "Show", "catalog"}) {
    const CliRun run = RunTool({command, "frMediaToolbar.dll"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "slotwright-cli: unknown command \"" + std::string(command) +
                  "\"; the commands are:\n"
                  "  show        Print the slots, captions, icons, layout and code changes of a "
                  "library.\n"
                  "  apply       Write the slots and options into a library.\n"
                  "  restore     Put back the library the first apply kept as LIBRARY.bak.\n"
                  "  patch       Write the patch script for the phone.\n"
                  "  catalogue   Print the application catalogue, one entry a line.\n"
                  "  check       Tell whether a patch script finds what it searches for in a "
                  "library.\n");
  }
}

TEST(CliUsage, HelpAndVersionGoToTheOutputAndSucceed) {
  // The output is compared whole, so a new version number has to be entered here too.
  const CliRun version = RunTool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "slotwright-cli 0.3\n");

  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"apply", "--help"}}) {
    const CliRun help = RunTool(arguments);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage:"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
  }
  EXPECT_NE(RunTool({"apply", "--help"}).out.find("--uids"), std::string::npos);
}

}  // namespace
}  // namespace slotwright

// slotwright-cli's exit status when a file is written but its folder cannot be synced: the change
// is made, the user is warned, and the status (3) tells a script so, apart from failure (1).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::FaultStep;
using testing::FaultyFileSystem;
using testing::kFixtureUids;
using testing::kLibraryName;
using testing::kNewUids;
using testing::ReadFile;
using testing::RunTool;
using testing::TempFolder;
using testing::UnchangedLibrary;
using testing::WriteLibrary;

TEST(CliExitStatus, AFileWrittenButNotSyncedIsChangedAndSaidSoWithStatusThree) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;  // LIB: the library's path, OUT: the script's
    const char* written;                 // the file whose folder was not synced
  };
  const Case cases[] = {
      {"apply", {"apply", "LIB", "--uids", kFixtureUids, "--captions-off"}, "LIB"},
      {"restore", {"restore", "LIB"}, "LIB"},
      {"patch", {"patch", "--uids", kNewUids, "--output", "OUT"}, "OUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // The library after an apply of other UIDs, with the copy that apply kept.
    const Bytes unchanged = UnchangedLibrary();
    const fs::path library = WriteLibrary(folder, unchanged);
    ASSERT_EQ(RunTool({"apply", library.string(), "--uids", kNewUids}).status, 0);
    const Bytes applied = ReadFile(library);
    const fs::path script = folder / "out.rmp";
    std::vector<std::string> arguments = c.arguments;
    for (std::string& argument : arguments) {
      if (argument == "LIB") argument = library.string();
      if (argument == "OUT") argument = script.string();
    }
    const std::string written =
        std::string(c.written) == "LIB" ? library.string() : script.string();

    FaultyFileSystem files(FaultStep::kReplaceNotSynced);
    const CliRun run = RunTool(arguments, files);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "slotwright-cli: warning: " + written +
                           " is written, but its folder could not be synced: Injected failure. The "
                           "new content is in place but may not be on the disk yet.\n");
    // The change is made, and the backup, the one copy of the library as it was, stays.
    EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), unchanged);
    if (std::string(c.name) == "patch") {
      EXPECT_FALSE(ReadFile(script).empty());
      EXPECT_EQ(ReadFile(library), applied);
    } else if (std::string(c.name) == "restore") {
      EXPECT_EQ(ReadFile(library), unchanged);
    } else {
      EXPECT_NE(ReadFile(library), applied);
    }
  }
}

}  // namespace
}  // namespace slotwright

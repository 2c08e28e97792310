// slotwright-cli restore: the library the first apply kept is put back, or nothing changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_messages.h"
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
using testing::kLibraryName;
using testing::kNewUids;
using testing::ReadFile;
using testing::RunTool;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;
using testing::WriteLibrary;

// Runs apply and restore on a library in a temporary folder and compares the messages and the
// files left behind. The first test applies twice and expects restore to bring back the bytes from
// before the first apply, as text and then as JSON. The second sets up folders where restore must
// refuse, and compares snapshots from before and after the run.
TEST(CliRestore, PutsBackTheLibraryTheFirstApplyKept) {
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  // Two applies with different UIDs and options are needed here. If the second replaced the
  // backup, restore would bring back the result of the first apply and not the unchanged library.
  // ASSERT stops the test early, since nothing after this means much without both.
  ASSERT_EQ(RunTool({"apply", library.string(), "--uids", kNewUids, "--captions-off"}).status, 0);
  ASSERT_EQ(RunTool({"apply", library.string(), "--uids", kFixtureUids, "--mbm-icons"}).status, 0);

  const CliRun run = RunTool({"restore", library.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "wrote " + library.string() + "; the backup " + library.string() +
                         ".bak stays as it was\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadFile(library), UnchangedLibrary());
  // The backup stays, so the library can be restored again after more changes.
  EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), UnchangedLibrary());

  // The same, as data; in JSON, a backslash of a Windows path is written twice.
  std::string named = library.string();
  // The search resumes two places on, past the backslash found and the one inserted. In "C:\a" the
  // find gives 2, the insert fills 2 and 3, and the next search starts at 4. Resuming at 3 would
  // find the inserted pair again and never end.
  for (std::size_t at = named.find('\\'); at != std::string::npos; at = named.find('\\', at + 2))
    named.insert(at, 1, '\\');
  // The library already equals its backup here, and restore must still succeed.
  const CliRun json = RunTool({"restore", library.string(), "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out, R"({"library":")" + named + R"(","backup":"kept","backup_file":")" + named +
                          ".bak\"}\n");
}

TEST(CliRestore, FailsAndChangesNothingWithoutABackup) {
  struct Case {
    const char* name;
    std::string library_name;
    bool backup_is_folder;
    std::string message;  // after "slotwright-cli: ", with the folder's path for FOLDER
  };
  const Case cases[] = {
      {"no backup", kLibraryName, false,
       "there is no backup to restore: FOLDER/frMediaToolbar.dll.bak does not exist (it is made "
       "by the first apply)"},
      {"a folder of the backup's name", kLibraryName, true,
       "there is no backup to restore: FOLDER/frMediaToolbar.dll.bak is a folder, not a backup"},
      {"another file's name", "other.dll", false, testing::kWrongFileNameMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // The content is a good library in every case, so "other.dll" can be refused only for its
    // name.
    const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary(), c.library_name);
    if (c.backup_is_folder) std::filesystem::create_directory(folder / "frMediaToolbar.dll.bak");
    // Taken after the set-up, so a folder made at the backup's name is part of what must stay.
    const FolderSnapshot before = SnapshotOf(folder.path());
    const CliRun run = RunTool({"restore", library.string()});
    std::string message = c.message;
    const std::size_t at = message.find("FOLDER/");
    // 7 is the length of "FOLDER/". Appending an empty name makes the path end in a separator,
    // which replaces the marker's own slash. A message without the marker stays as it is.
    if (at != std::string::npos)
      message.replace(at, 7, (folder.path() / "").make_preferred().u8string());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, testing::ErrorLine(message));
    EXPECT_TRUE(SnapshotOf(folder.path()) == before);
  }
}

}  // namespace
}  // namespace slotwright

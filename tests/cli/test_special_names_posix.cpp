// Only a regular file or a new name is ever replaced: a name held by a FIFO, a device, a socket, a
// folder or a link that leads to no file stays as it was, whichever command would write there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/library_fixture.h"
#include "tests/support/special_files_posix.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::kNewUids;
using testing::RunTool;
using testing::TempFolder;

// What a name is, as far as a write over it would change it.
struct NameState {
  mode_t mode = 0;
  ino_t inode = 0;
  dev_t device_number = 0;
  std::string link_text;
  // Every member, bound by name: one added above must be listed here to compile.
  auto Fields() const {
    const auto& [file_mode, file_inode, device, link] = *this;
    return std::tie(file_mode, file_inode, device, link);
  }
  bool operator==(const NameState& other) const { return Fields() == other.Fields(); }
};

NameState StateOf(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return {};
  NameState state{info.st_mode, info.st_ino, info.st_rdev, {}};
  if (S_ISLNK(info.st_mode)) state.link_text = fs::read_symlink(path).string();
  return state;
}

struct HeldName {
  const char* name;
  // Makes the thing at `path`; false when this process cannot (a device node needs root).
  std::function<bool(const fs::path&)> make;
  const char* reason;  // the refusal's reason
};

std::vector<HeldName> HeldNames() {
  return {
      {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
       "The path names a FIFO (named pipe), not a file."},
      {"a character device", testing::MakeCharacterDevice, "The path names a device, not a file."},
      {"a block device", testing::MakeBlockDevice, "The path names a device, not a file."},
      {"a socket", testing::MakeSocket, "The path names a socket, not a file."},
      {"a folder", [](const fs::path& p) { return fs::create_directory(p); }, "Is a directory."},
      {"a link that leads nowhere",
       [](const fs::path& p) {
         fs::create_symlink(p.parent_path() / "gone", p);
         return true;
       },
       "The path names a symbolic link that leads to no file."},
      {"a link to a folder",
       [](const fs::path& p) {
         fs::create_directory(p.parent_path() / "folder");
         fs::create_symlink(p.parent_path() / "folder", p);
         return true;
       },
       "The path names a symbolic link that leads to no file."},
  };
}

TEST(CliSpecialNames, PatchOutputReplacesNothingButAFile) {
  for (const HeldName& held : HeldNames()) {
    SCOPED_TRACE(held.name);
    TempFolder folder;
    const fs::path output = folder / "out.rmp";
    if (!held.make(output)) {
      // Device nodes need root; the rest of the table still runs.
      EXPECT_NE(::geteuid(), 0u) << "could not make " << held.name;
      continue;
    }
    const NameState before = StateOf(output);
    const std::vector<std::string> names_before = folder.Names();
    const CliRun run = RunTool({"patch", "--uids", kNewUids, "--output", output.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "slotwright-cli: Cannot create file \"" + output.string() + "\". " +
                           held.reason + "\n");
    EXPECT_TRUE(StateOf(output) == before);
    EXPECT_EQ(folder.Names(), names_before);
  }
}

TEST(CliSpecialNames, ApplyAndRestoreChangeNoLibraryNameHeldByAnythingButAFile) {
  for (const HeldName& held : HeldNames()) {
    SCOPED_TRACE(held.name);
    TempFolder folder;
    const fs::path library = folder / "frMediaToolbar.dll";
    if (!held.make(library)) {
      EXPECT_NE(::geteuid(), 0u) << "could not make " << held.name;
      continue;
    }
    const Bytes backup = testing::UnchangedLibrary();
    folder.Write("frMediaToolbar.dll.bak", backup);
    const NameState before = StateOf(library);
    const std::vector<std::string> names_before = folder.Names();
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"apply", library.string(), "--uids", kNewUids, "--no-backup"},
             {"restore", library.string()},
             {"restore", library.string(), "--force"},
         }) {
      SCOPED_TRACE(::testing::PrintToString(command));
      const CliRun run = RunTool(command);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find(library.string()), std::string::npos) << run.err;
      EXPECT_TRUE(StateOf(library) == before);
      EXPECT_EQ(folder.Names(), names_before);
      EXPECT_EQ(testing::ReadFile(folder / "frMediaToolbar.dll.bak"), backup);
    }
  }
}

TEST(CliSpecialNames, ApplyPutsNoBackupWhereTheNameIsHeldByAnythingButAFile) {
  for (const HeldName& held : HeldNames()) {
    SCOPED_TRACE(held.name);
    TempFolder folder;
    const fs::path library = folder.Write("frMediaToolbar.dll", testing::UnchangedLibrary());
    const fs::path backup = folder / "frMediaToolbar.dll.bak";
    if (!held.make(backup)) {
      EXPECT_NE(::geteuid(), 0u) << "could not make " << held.name;
      continue;
    }
    const NameState before = StateOf(backup);
    const CliRun refused = RunTool({"apply", library.string(), "--uids", kNewUids});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(backup.string()), std::string::npos) << refused.err;
    EXPECT_EQ(testing::ReadFile(library), testing::UnchangedLibrary());
    EXPECT_TRUE(StateOf(backup) == before);
    // Without a backup the library is written, and the name still stays as it was.
    const CliRun written = RunTool({"apply", library.string(), "--uids", kNewUids, "--no-backup"});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_NE(testing::ReadFile(library), testing::UnchangedLibrary());
    EXPECT_TRUE(StateOf(backup) == before);
  }
}

}  // namespace
}  // namespace slotwright

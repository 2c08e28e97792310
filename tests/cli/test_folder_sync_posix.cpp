// The folder is synced after each file the tool puts in place, as the system is asked: seen in the
// calls the built tool makes, traced by strace (skipped where strace is not installed or may not
// trace).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/cli_test_support.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Single quotes around `text` for the shell.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The system calls that rename, open, sync and close, one a line; none when strace cannot run.
std::vector<std::string> TracedCalls(const std::vector<std::string>& arguments,
                                     const fs::path& log) {
  // The leak checker of a sanitized build stops the program when it is traced.
  std::string command =
      "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -s 4096 -e "
      "trace=rename,renameat,renameat2,open,openat,"
      "fsync,close -o " +
      Quoted(log.string()) + " " + Quoted(SLOTWRIGHT_CLI_PROGRAM);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  std::vector<std::string> lines;
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return lines;
  std::ifstream file(log);
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

bool CanTrace() { return std::system("strace -qq -o /dev/null true >/dev/null 2>&1") == 0; }

// Whether, after the rename that gives `file` its name, the folder `folder` is opened and the
// descriptor it opened as is synced, before any later rename.
bool SyncedAfterRename(const std::vector<std::string>& calls, const std::string& file,
                       const std::string& folder) {
  std::size_t at = 0;
  while (at < calls.size() && !(calls[at].find("rename") != std::string::npos &&
                                calls[at].find(", \"" + file + "\"") != std::string::npos &&
                                calls[at].find("= 0") != std::string::npos))
    ++at;
  if (at == calls.size()) return false;
  std::string descriptor;
  for (++at; at < calls.size(); ++at) {
    const std::string& call = calls[at];
    if (call.find("rename") != std::string::npos) return false;
    if (descriptor.empty() && call.find("\"" + folder + "\"") != std::string::npos &&
        call.find("O_DIRECTORY") != std::string::npos) {
      descriptor = call.substr(call.rfind("= ") + 2);
    } else if (!descriptor.empty() && call.find("fsync(" + descriptor + ")") != std::string::npos) {
      return call.find("= 0") != std::string::npos;
    }
  }
  return false;
}

TEST(FolderSync, TheFolderIsSyncedAfterEachFileIsPutInPlace) {
  if (!CanTrace()) GTEST_SKIP() << "strace is not installed or may not trace here";
  TempFolder folder;
  const std::string name = folder.path().string();
  const fs::path library = folder.Write("frMediaToolbar.dll", testing::UnchangedLibrary());
  const fs::path script = folder / "out.rmp";

  const std::vector<std::string> patch = TracedCalls(
      {"patch", "--uids", testing::kNewUids, "--output", script.string()}, folder / "patch.log");
  ASSERT_FALSE(patch.empty()) << "the traced patch failed";
  EXPECT_TRUE(SyncedAfterRename(patch, script.string(), name));

  // The first apply places the backup, then the library, each followed by a sync.
  const std::vector<std::string> apply =
      TracedCalls({"apply", library.string(), "--uids", testing::kNewUids}, folder / "apply.log");
  ASSERT_FALSE(apply.empty()) << "the traced apply failed";
  EXPECT_TRUE(SyncedAfterRename(apply, library.string() + ".bak", name));
  EXPECT_TRUE(SyncedAfterRename(apply, library.string(), name));

  const std::vector<std::string> restore =
      TracedCalls({"restore", library.string()}, folder / "restore.log");
  ASSERT_FALSE(restore.empty()) << "the traced restore failed";
  EXPECT_TRUE(SyncedAfterRename(restore, library.string(), name));
}

}  // namespace
}  // namespace slotwright

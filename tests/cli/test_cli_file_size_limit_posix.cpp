// The built slotwright-cli under a file-size limit smaller than the library: the write fails, the
// tool says so and exits 1, and the folder holds what it held. The limit's signal, which ends a
// process without a word by default, is ignored by the tool's entry, so this runs the program
// itself in a child process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/folder_snapshot.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::FolderTimes;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;

// Smaller than the library, so that writing its copy fails part way.
constexpr rlim_t kFileSizeLimit = 4096;

struct ProgramRun {
  bool exited = false;  // false when a signal ended it
  int status = -1;      // the exit status, or the signal's number
  std::string err;
};

// Runs the built tool with `arguments` under the file-size limit, with the signal's default
// action, and keeps what it wrote to the error stream.
ProgramRun RunProgramUnderFileSizeLimit(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), SLOTWRIGHT_CLI_PROGRAM);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipe_ends[1], STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::signal(SIGXFSZ, SIG_DFL);
    const struct rlimit limit = {kFileSizeLimit, kFileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  ProgramRun run;
  char buffer[512];
  for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    run.err.append(buffer, static_cast<std::size_t>(got));
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.exited = WIFEXITED(status);
  run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return run;
}

TEST(CliFileSizeLimit, TheWriteFailsWithItsReasonAndNothingChanges) {
  struct Case {
    const char* name;
    std::vector<std::string> more_arguments;
    std::string message;  // "LIB" stands for the library's path
  };
  const Case cases[] = {
      {"the backup is written first", {}, "Cannot create file \"LIB.bak\". File too large.\n"},
      {"no backup", {"--no-backup"}, "Cannot write file \"LIB\". File too large.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string library = folder.Write("frMediaToolbar.dll", UnchangedLibrary()).string();
    ASSERT_GT(UnchangedLibrary().size(), kFileSizeLimit);
    // The folder's own time changes when a temporary file comes and goes.
    const auto before = SnapshotOf(folder.path(), FolderTimes::kIgnored);
    std::vector<std::string> arguments = {"apply", library, "--uids",
                                          "101F86E3,10208A05,2000FB1F,AB07AA97,0000000B"};
    arguments.insert(arguments.end(), c.more_arguments.begin(), c.more_arguments.end());
    const ProgramRun run = RunProgramUnderFileSizeLimit(arguments);
    EXPECT_TRUE(run.exited) << "ended by signal " << run.status;
    EXPECT_EQ(run.status, 1);
    std::string message = "slotwright-cli: " + c.message;
    message.replace(message.find("LIB"), 3, library);
    EXPECT_EQ(run.err, message);
    EXPECT_TRUE(SnapshotOf(folder.path(), FolderTimes::kIgnored) == before);
  }
}

}  // namespace
}  // namespace slotwright

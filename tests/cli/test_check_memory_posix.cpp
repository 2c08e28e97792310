// The built slotwright-cli checks a long script of a very common run in little memory: each line
// keeps a few places of its run and the count, and --json is written line by line. The tool runs
// in a child process, so that its own peak memory can be read when it ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/cli/cli_test_support.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::TempFolder;

// Far below what keeping every place of every line would take (gigabytes here).
constexpr long kMemoryLimitKib = 64 * 1024;

struct MeasuredRun {
  int status = -1;  // the exit status; -1 when a signal ended it
  long peak_kib = 0;
};

// Runs the built tool with `arguments`, its standard output into `out_file`, and reads its peak
// resident memory when it ends.
MeasuredRun RunMeasured(std::vector<std::string> arguments, const std::string& out_file) {
  arguments.insert(arguments.begin(), SLOTWRIGHT_CLI_PROGRAM);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  MeasuredRun run;
  int status = 0;
  struct rusage usage = {};
  if (::wait4(child, &status, 0, &usage) != child) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peak_kib = usage.ru_maxrss;
  return run;
}

TEST(CliCheckMemory, TenThousandLinesOfACommonRunTakeLittleMemory) {
  TempFolder folder;
  // 16 KiB of zero bytes: every line finds its one-byte run 16,384 times and writes it back
  // unchanged, so every line meets them all.
  const std::filesystem::path library_path = testing::WriteLibrary(folder, Bytes(0x4000, 0x00));
  std::string script;
  for (int line = 0; line < 10000; ++line) script += "SnR:sys\\bin\\frMediaToolbar.dll:00:00\r\n";
  const std::filesystem::path script_path = folder.Write("long.rmp", script);

  for (const bool json : {false, true}) {
    SCOPED_TRACE(json ? "--json" : "text");
    const std::filesystem::path out = folder / "out.txt";
    std::vector<std::string> arguments = {"check", library_path.string(), script_path.string()};
    if (json) arguments.push_back("--json");
    const MeasuredRun run = RunMeasured(arguments, out.string());
    // Every line's run occurs more than once.
    EXPECT_EQ(run.status, 1);
    const Bytes printed = testing::ReadFile(out);
    const std::string text(printed.begin(), printed.end());
    if (json) {
      EXPECT_EQ(text.rfind("{\"lines\":[{\"line\":1,\"verdict\":\"more than once\"", 0), 0u);
      EXPECT_NE(text.find("{\"line\":10000,\"verdict\":\"more than once\""), std::string::npos);
      EXPECT_NE(text.find("\"found_count\":16384"), std::string::npos);
    } else {
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10000);
      EXPECT_NE(
          text.find(
              "line 10000: more than once: found 16384 times at 0x0 (elsewhere), 0x1 (elsewhere)"),
          std::string::npos);
    }
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory aside; the plain build's run measures the tool.
    (void)kMemoryLimitKib;
#else
    EXPECT_LT(run.peak_kib, kMemoryLimitKib);
#endif
  }
}

}  // namespace
}  // namespace slotwright

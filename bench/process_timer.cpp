// Times whole programs against a baseline program in the same run: the programs run in turn,
// round after round, each with its output sent to /dev/null, and the median wall time and peak
// memory (maximum resident set) of each are printed as ratios to the first program's.
//
// Usage: process_timer ROUNDS @LABEL PROGRAM [ARGUMENTS...] [@LABEL PROGRAM [ARGUMENTS...]]...
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Command {
  std::string label;
  std::vector<char*> argv;  // null-terminated
  std::vector<double> milliseconds;
  std::vector<long> peak_kilobytes;
};

double Now() {
  timespec time{};
  clock_gettime(CLOCK_MONOTONIC, &time);
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

// Runs the command once; false when it could not start or did not exit with status 0.
bool RunOnce(Command& command, bool record) {
  const double start = Now();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    execvp(command.argv[0], command.argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return false;
  const double elapsed = Now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  if (record) {
    command.milliseconds.push_back(elapsed);
    command.peak_kilobytes.push_back(usage.ru_maxrss);
  }
  return true;
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 0;
  std::vector<Command> commands;
  for (int i = 2; i < argc; ++i) {
    if (argv[i][0] == '@') {
      commands.push_back({argv[i] + 1, {}, {}, {}});
    } else if (!commands.empty()) {
      commands.back().argv.push_back(argv[i]);
    }
  }
  for (Command& command : commands) command.argv.push_back(nullptr);
  if (rounds < 1 || commands.empty() ||
      std::any_of(commands.begin(), commands.end(), [](auto& c) { return c.argv.size() < 2; })) {
    std::fprintf(stderr, "usage: process_timer ROUNDS @LABEL PROGRAM [ARGUMENTS...]...\n");
    return 2;
  }

  // One untimed run each loads the programs and their libraries into the page cache.
  for (Command& command : commands) {
    if (!RunOnce(command, false)) {
      std::fprintf(stderr, "process_timer: %s failed\n", command.label.c_str());
      return 1;
    }
  }
  // Each round starts with the next program, so none always runs right after the same one.
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      Command& command = commands[(round + i) % commands.size()];
      if (!RunOnce(command, true)) {
        std::fprintf(stderr, "process_timer: %s failed\n", command.label.c_str());
        return 1;
      }
    }
  }

  // Time as the ratio of medians and as the median of each round's own ratio (steadier when the
  // machine is busy in spells); memory as the ratio of medians.
  const Command& baseline = commands.front();
  const double base_time = Median(baseline.milliseconds);
  const double base_peak = static_cast<double>(Median(baseline.peak_kilobytes));
  std::printf("%-28s %10s %8s %12s %10s %8s\n", "program", "median ms", "time", "round ratio",
              "peak KB", "memory");
  for (const Command& command : commands) {
    std::vector<double> round_ratios;
    for (std::size_t round = 0; round < command.milliseconds.size(); ++round)
      round_ratios.push_back(command.milliseconds[round] / baseline.milliseconds[round]);
    const double time = Median(command.milliseconds);
    const long peak = Median(command.peak_kilobytes);
    std::printf("%-28s %10.3f %7.2fx %11.2fx %10ld %7.2fx\n", command.label.c_str(), time,
                time / base_time, Median(round_ratios), peak,
                static_cast<double>(peak) / base_peak);
  }
  return 0;
}

// The in-process runner of slotwright-cli.
#include "tests/cli/cli_runner.h"

#include <sstream>
#include <utility>

#include "app/cli/run_cli.h"

namespace slotwright::testing {

// Calls the tool's RunCli in the test's own process, with an argument list shaped like main's and
// string streams that catch both outputs.
CliRun RunTool(std::vector<std::string> arguments) {
  return RunTool(std::move(arguments), SystemFileSystem());
}

CliRun RunTool(std::vector<std::string> arguments, FileSystem& files) {
  arguments.insert(arguments.begin(), "slotwright-cli");
  std::vector<char*> argv;
  // The pointers are taken after the insert above, which would have made them invalid.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::ostringstream out;
  std::ostringstream err;
  CliRun run;
  run.status =
      static_cast<int>(RunCli(static_cast<int>(arguments.size()), argv.data(), out, err, files));
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace slotwright::testing

// Runs slotwright-cli in-process, as its entry would, and keeps what it printed.
#pragma once

#include <string>
#include <vector>

namespace slotwright::testing {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The arguments after the program's name.
CliRun RunTool(std::vector<std::string> arguments);

}  // namespace slotwright::testing

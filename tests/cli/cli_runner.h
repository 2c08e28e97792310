// Runs slotwright-cli in-process, as its entry would, and keeps what it printed.
#pragma once

#include <string>
#include <vector>

#include "core/file_system.h"

namespace slotwright::testing {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The arguments after the program's name.
CliRun RunTool(std::vector<std::string> arguments);
// As above, the files read and written through `files`.
CliRun RunTool(std::vector<std::string> arguments, FileSystem& files);

}  // namespace slotwright::testing

// The command-line tool as a function, so that tests can run it in-process.
#pragma once

#include <ostream>

#include "app/cli/exit_status.h"
#include "core/file_system.h"

namespace slotwright {

// Runs slotwright-cli with its arguments (UTF-8), writing results to `out` and messages to `err`,
// its files read and written through `files`.
ExitStatus RunCli(int argc, char** argv, std::ostream& out, std::ostream& err,
                  FileSystem& files = SystemFileSystem());

}  // namespace slotwright

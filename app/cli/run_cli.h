// The command-line tool as a function, so that tests can run it in-process.
#pragma once

#include <ostream>

namespace slotwright {

// Runs slotwright-cli with its arguments (UTF-8), writing results to `out` and messages to `err`.
// Returns the exit status: 0 on success, 1 when the operation fails and nothing was changed, 2 on a
// usage error.
int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace slotwright

// The exit statuses of slotwright-cli.
#pragma once

namespace slotwright {

enum class ExitStatus {
  kSuccess = 0,
  kFailed = 1,  // the operation failed, or a check did not pass; nothing was changed
  kUsage = 2,   // the arguments were wrong
};

}  // namespace slotwright

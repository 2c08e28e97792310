// The exit statuses of slotwright-cli.
#pragma once

namespace slotwright {

enum class ExitStatus {
  kSuccess = 0,
  kFailed = 1,  // the operation failed, or a check did not pass; nothing was changed
  kUsage = 2,   // the arguments were wrong
  // The file is written, but its folder could not be synced: the change is made and may not
  // survive a power cut. What was kept (a backup) stays.
  kNotDurable = 3,
};

}  // namespace slotwright

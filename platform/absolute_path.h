// Making a path absolute by the system's own rules, so that it names the same file after the
// current folder changes (the open dialog moves it).
#pragma once

#include "core/file_path.h"

namespace slotwright {

// `path` resolved from the current folder as the system resolves it: on Windows by the system's
// own call (drives, network shares, dots), elsewhere joined to the current folder. An empty path,
// or one the system cannot resolve, comes back as given.
FilePath AbsolutePath(const FilePath& path);

}  // namespace slotwright

// The library the window opens at start, from its second command-line argument.
#pragma once

#include "core/file_path.h"

namespace slotwright {

// The library path an argument names. An argument ending in "/" or "\" is a drive or folder, and
// the library's path on the phone follows it after a slash: "E:/" and "E:\" both name
// "E:/sys/bin/frMediaToolbar.dll", "D:\phone copy\" names "D:\phone
// copy/sys/bin/frMediaToolbar.dll"
// ("/\" counts as "/"). Anything else is the library's own path.
FilePath CommandLineTarget(const FilePath& argument);

}  // namespace slotwright

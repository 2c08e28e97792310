// The library the window opens at start, from its second command-line argument.
#pragma once

#include "core/file_path.h"

namespace slotwright {

// The library path an argument names: one trailing backslash is dropped; an argument then ending
// in "/" is a drive or folder, and the library's path on the phone follows that slash, with
// slashes ("E:/" names "E:/sys/bin/frMediaToolbar.dll"); anything else is the library's own path.
FilePath CommandLineTarget(const FilePath& argument);

}  // namespace slotwright

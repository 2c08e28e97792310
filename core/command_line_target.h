// The library the window opens at start, from its second command-line argument.
#pragma once

#include "core/file_path.h"

namespace slotwright {

// Where the library lies below a phone's drive or folder.
inline constexpr char kLibraryBelowDrive[] = "/sys/bin/frMediaToolbar.dll";

// The library path an argument names: one trailing backslash is dropped; an argument then ending
// in "/" is a drive or folder and gets kLibraryBelowDrive in place of that slash ("E:/" names
// "E:/sys/bin/frMediaToolbar.dll"); anything else is the library's own path.
FilePath CommandLineTarget(const FilePath& argument);

}  // namespace slotwright

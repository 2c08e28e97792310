// Where the running program lives: list.ini, cfg.ini and the patch script sit beside it.
#pragma once

#include "core/file_path.h"

namespace slotwright {

// The folder of the program's own executable.
FilePath ProgramFolder();

}  // namespace slotwright

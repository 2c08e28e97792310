// Where the running program lives: list.ini, cfg.ini and the patch script sit beside it.
#pragma once

#include <filesystem>

namespace slotwright {

// The folder of the program's own executable.
std::filesystem::path ProgramFolder();

}  // namespace slotwright

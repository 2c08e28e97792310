// The program's folder on Linux, from /proc/self/exe.
#include <filesystem>
#include <system_error>

#include "platform/program_folder.h"

namespace slotwright {

FilePath ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path();
  return program.parent_path();
}

}  // namespace slotwright

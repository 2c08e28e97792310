// Absolute paths on POSIX: a relative path lies in the current folder.
#include <filesystem>

#include "platform/absolute_path.h"

namespace slotwright {

FilePath AbsolutePath(const FilePath& path) {
  if (path.empty() || path.native().front() == '/') return path;
  return FilePath(std::filesystem::current_path()) / path;
}

}  // namespace slotwright

// Absolute paths on Windows, by the system's own rules (GetFullPathNameW).
#include <windows.h>

#include <string>
#include <utility>

#include "platform/absolute_path.h"

namespace slotwright {

FilePath AbsolutePath(const FilePath& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD length = size ? GetFullPathNameW(path.c_str(), size, full.data(), nullptr) : 0;
  // Only a path the system cannot resolve fails here, and such a path cannot be opened either.
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return FilePath(std::move(full));
}

}  // namespace slotwright

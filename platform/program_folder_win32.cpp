// The program's folder on Windows, from the path of the running executable.
#include <windows.h>

#include <string>

#include "platform/program_folder.h"

namespace slotwright {

namespace {

// Win32 rather than std::filesystem::current_path, which would link the library's whole
// file-operations part into the program.
FilePath CurrentFolder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring buffer(size, L'\0');
  const DWORD length = size == 0 ? 0 : GetCurrentDirectoryW(size, buffer.data());
  buffer.resize(length < size ? length : 0);
  return FilePath(buffer);
}

}  // namespace

FilePath ProgramFolder() {
  // The path may be longer than MAX_PATH; a result that fills the buffer may have been cut.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return CurrentFolder();
    if (length < buffer.size()) {
      buffer.resize(length);
      return FilePath(buffer).Folder();
    }
    if (buffer.size() >= 32768) return CurrentFolder();
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace slotwright

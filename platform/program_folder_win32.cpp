// The program's folder on Windows, from the path of the running executable.
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/program_folder.h"

namespace slotwright {

std::filesystem::path ProgramFolder() {
  // The path may be longer than MAX_PATH; a result that fills the buffer may have been cut.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::filesystem::current_path();
    if (length < buffer.size()) {
      buffer.resize(length);
      return std::filesystem::path(buffer).parent_path();
    }
    if (buffer.size() >= 32768) return std::filesystem::current_path();
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace slotwright

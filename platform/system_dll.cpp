// System DLLs loaded on first use, by their full path in the system folder.
#include "platform/system_dll.h"

#include <windows.h>

#include "core/errors.h"
#include "core/text_encoding.h"
#include "platform/windows_error_text.h"

namespace slotwright {

void* LoadSystemFunction(const wchar_t* dll, const char* function) {
  // The DLL's full path in the system folder. A bare name would be looked up in the program's
  // folder and the current folder first, where anyone could have put a DLL of that name.
  wchar_t path[MAX_PATH];
  const UINT folder_length = GetSystemDirectoryW(path, MAX_PATH);
  const bool in_folder = folder_length > 0 && folder_length + 1 + lstrlenW(dll) < MAX_PATH;
  if (in_folder) {
    if (path[folder_length - 1] != L'\\') lstrcatW(path, L"\\");
    lstrcatW(path, dll);
  }
  // Loaded already, the DLL is only counted once more; it stays loaded for the program's life.
  // Its own imports are looked up beside it, in the system folder, as well.
  const HMODULE module =
      in_folder ? LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH) : nullptr;
  const FARPROC address = module ? GetProcAddress(module, function) : nullptr;
  if (!address) {
    const DWORD error = GetLastError();
    std::string message = "Cannot load function ";
    message.append(function).append(" from ").append(WideToUtf8(in_folder ? path : dll));
    message.append(". ").append(WindowsErrorText(error));
    throw PlatformError(message);
  }
  return reinterpret_cast<void*>(address);
}

}  // namespace slotwright

// System DLLs loaded on first use, by their full path in the system folder.
#include "platform/system_dll.h"

#include <windows.h>

#include "core/errors.h"
#include "core/text_encoding.h"
#include "platform/windows_error_text.h"

namespace slotwright {
namespace {

// Looks `function` up in the DLL `dll` of the system folder. `path` receives the DLL's full path,
// or its bare name when the system folder's path leaves no room for it.
FARPROC LookUp(const wchar_t* dll, const char* function, wchar_t (&path)[MAX_PATH]) {
  // The full path: a bare name would be looked up in the program's folder and the current folder
  // first, where anyone could have put a DLL of that name.
  const UINT folder_length = GetSystemDirectoryW(path, MAX_PATH);
  if (folder_length == 0 || folder_length + 1 + lstrlenW(dll) >= MAX_PATH) {
    lstrcpynW(path, dll, MAX_PATH);
    return nullptr;
  }
  if (path[folder_length - 1] != L'\\') lstrcatW(path, L"\\");
  lstrcatW(path, dll);
  // Loaded already, the DLL is only counted once more; it stays loaded for the program's life.
  // Its own imports are looked up beside it, in the system folder, as well.
  const HMODULE module = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  return module ? GetProcAddress(module, function) : nullptr;
}

}  // namespace

void* FindSystemFunction(const wchar_t* dll, const char* function) {
  wchar_t path[MAX_PATH];
  return reinterpret_cast<void*>(LookUp(dll, function, path));
}

void* LoadSystemFunction(const wchar_t* dll, const char* function) {
  wchar_t path[MAX_PATH];
  const FARPROC address = LookUp(dll, function, path);
  if (!address) {
    const DWORD error = GetLastError();
    std::string message = "Cannot load function ";
    message.append(function).append(" from ").append(WideToUtf8(path));
    message.append(". ").append(WindowsErrorText(error));
    throw PlatformError(message);
  }
  return reinterpret_cast<void*>(address);
}

}  // namespace slotwright

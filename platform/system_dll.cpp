// System DLLs loaded on first use, by their full path in the system folder.
#include "platform/system_dll.h"

#include <windows.h>

#include <string>

#include "core/errors.h"
#include "core/text_encoding.h"
#include "platform/windows_error_text.h"

namespace slotwright {
namespace {

// The DLL's full path in the system folder. A bare name would be looked up in the program's folder
// and the current folder first, where anyone could have put a DLL of that name.
std::wstring SystemFolderPath(const wchar_t* dll) {
  const UINT size = GetSystemDirectoryW(nullptr, 0);
  std::wstring folder(size, L'\0');
  const UINT length = size ? GetSystemDirectoryW(folder.data(), size) : 0;
  if (length == 0 || length >= size) return {};
  folder.resize(length);
  if (folder.back() != L'\\') folder += L'\\';
  return folder + dll;
}

}  // namespace

void* LoadSystemFunction(const wchar_t* dll, const char* function) {
  const std::wstring path = SystemFolderPath(dll);
  // Loaded already, the DLL is only counted once more; it stays loaded for the program's life.
  // Its own imports are looked up beside it, in the system folder, as well.
  const HMODULE module =
      path.empty() ? nullptr : LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  const FARPROC address = module ? GetProcAddress(module, function) : nullptr;
  if (!address) {
    const DWORD error = GetLastError();
    throw SystemFunctionError(WideToUtf8(path.empty() ? dll : path), function,
                              WindowsErrorText(error));
  }
  return reinterpret_cast<void*>(address);
}

}  // namespace slotwright

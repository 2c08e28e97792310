// The DLL search restricted to the system folder, where the running Windows can do it. A file of
// its own, so that a program links it, and the function's name, only by calling it.
#include <windows.h>

#include "platform/dll_search.h"
#include "platform/system_dll.h"

namespace slotwright {

bool RestrictDllSearchToSystemFolder() {
  using SetDefaultDllDirectoriesFunction = BOOL WINAPI(DWORD);
  // Windows 8 and later have it, and Windows 7 with its update KB2533623.
  const auto set_default_dll_directories = OptionalSystemFunction<SetDefaultDllDirectoriesFunction>(
      L"kernel32.dll", "SetDefaultDllDirectories");
  return set_default_dll_directories &&
         set_default_dll_directories(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
}

}  // namespace slotwright

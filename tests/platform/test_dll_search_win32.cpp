// The DLL search restricted to the system folder: a DLL beside the program, found by bare name
// before, is not found after, and the system's own DLLs still are.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/dll_search.h"
#include "platform/system_dll.h"

namespace slotwright {
namespace {

// Built beside this test program (the test guest may not copy it, and the case is skipped there).
constexpr wchar_t kProbeDll[] = L"slotwright_dll_search_probe.dll";

// Whether a DLL of that bare name loads, by the process's default search.
bool LoadsByBareName(const wchar_t* dll) {
  const HMODULE module = LoadLibraryW(dll);
  if (module == nullptr) return false;
  FreeLibrary(module);
  return true;
}

// The restriction holds for the rest of the process, so one test makes it and checks both sides.
TEST(DllSearch, AfterTheRestrictionADllBesideTheProgramIsNoLongerFound) {
  if (!LoadsByBareName(kProbeDll)) GTEST_SKIP() << "the probe DLL is not beside the test program";
  ASSERT_TRUE(RestrictDllSearchToSystemFolder());
  EXPECT_FALSE(LoadsByBareName(kProbeDll));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // The system's DLLs, by bare name and through the lookup of optional functions.
  EXPECT_TRUE(LoadsByBareName(L"version.dll"));
  EXPECT_NE(FindSystemFunction(L"comdlg32.dll", "GetOpenFileNameW"), nullptr);
}

}  // namespace
}  // namespace slotwright

// System DLLs loaded on first use: from the system folder only, with an error the window can show
// when the DLL or its function is missing, or no function where the program can do without it.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/errors.h"
#include "platform/program_folder.h"
#include "platform/system_dll.h"
#include "platform/windows_error_text.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

// The error's text, or "" when the call succeeded.
std::string ErrorOf(const wchar_t* dll, const char* function) {
  try {
    LoadSystemFunction(dll, function);
    return "";
  } catch (const PlatformError& error) {
    return error.what();
  }
}

TEST(SystemDll, GivesTheFunctionOfTheSystemsDll) {
  const auto query_file =
      SystemFunction<decltype(DragQueryFileW)>(L"shell32.dll", "DragQueryFileW");
  // Loaded now, the DLL is the one the system knows by that name.
  HMODULE shell32 = GetModuleHandleW(L"shell32.dll");
  ASSERT_NE(shell32, nullptr);
  EXPECT_EQ(reinterpret_cast<void*>(query_file),
            reinterpret_cast<void*>(GetProcAddress(shell32, "DragQueryFileW")));
  void* const get_open_file_name = LoadSystemFunction(L"comdlg32.dll", "GetOpenFileNameW");
  EXPECT_EQ(get_open_file_name, reinterpret_cast<void*>(GetProcAddress(
                                    GetModuleHandleW(L"comdlg32.dll"), "GetOpenFileNameW")));
  // A DLL the program has loaded already, as every window program has user32.
  EXPECT_EQ(
      FindSystemFunction(L"user32.dll", "GetSystemMetrics"),
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetrics")));
}

TEST(SystemDll, AMissingFunctionOrDllIsAnErrorNamingBoth) {
  struct Case {
    const wchar_t* dll;
    const char* function;
    std::string expected;
  };
  const Case cases[] = {
      {L"shell32.dll", "NoSuchFunction",
       "Cannot load function NoSuchFunction from %s. " + WindowsErrorText(ERROR_PROC_NOT_FOUND)},
      {L"no_such_system.dll", "DragFinish",
       "Cannot load function DragFinish from %s. " + WindowsErrorText(ERROR_MOD_NOT_FOUND)},
  };
  wchar_t folder[MAX_PATH] = {};
  ASSERT_GT(GetSystemDirectoryW(folder, MAX_PATH), 0u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    std::string expected = c.expected;
    const std::string path = (std::filesystem::path(folder) / c.dll).string();
    expected.replace(expected.find("%s"), 2, path);
    EXPECT_EQ(ErrorOf(c.dll, c.function), expected);
    // Where the function is only used if Windows has it, a missing one is no error.
    EXPECT_EQ(FindSystemFunction(c.dll, c.function), nullptr);
  }
}

// A DLL of that name in the program's folder or the current folder, where anyone may have put one,
// is never loaded: the system folder has none, so the DLL is missing.
TEST(SystemDll, NeverLoadsADllFromTheProgramsOrTheCurrentFolder) {
  testing::TempFolder current;
  testing::CurrentFolderScope scope(current.path());
  const std::filesystem::path program_folder = ProgramFolder();
  for (const std::filesystem::path& folder : {current.path(), program_folder}) {
    SCOPED_TRACE(folder.string());
    const std::filesystem::path planted = folder / "slotwright_planted.dll";
    // Not a DLL at all: loading it would fail as a bad image, not as a missing module.
    std::ofstream(planted) << "not a DLL";
    const std::string error = ErrorOf(L"slotwright_planted.dll", "DragFinish");
    void* const found = FindSystemFunction(L"slotwright_planted.dll", "DragFinish");
    std::filesystem::remove(planted);
    EXPECT_EQ(found, nullptr);
    EXPECT_NE(error.find(WindowsErrorText(ERROR_MOD_NOT_FOUND)), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace slotwright

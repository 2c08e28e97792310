// slotwright.exe: the main window, then the message loop.
#include <windows.h>

#include <cstdlib>

#include "platform/dll_search.h"
#include "platform/program_folder.h"
#include "ui/application.h"
#include "ui/main_window.h"

namespace {

// The command line as the C runtime split it before wWinMain, by the rules CommandLineToArgvW
// follows for a path, without loading shell32 for it.
std::vector<std::wstring> CommandLineArguments() {
  return std::vector<std::wstring>(__wargv, __wargv + (__wargv ? __argc : 0));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  // Before anything can load a DLL by its bare name from the program's folder.
  slotwright::RestrictDllSearchToSystemFolder();
  using namespace slotwright::ui;
  Application::Initialize();
  MainWindow window({slotwright::ProgramFolder(), CommandLineArguments()});
  ShowWindow(window.Handle(), show);
  return Application::Run(window.Handle());
}

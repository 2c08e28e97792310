// slotwright.exe: the main window, then the hidden About window, then the message loop.
// clang-format off
#include <windows.h>  // before the other system headers, which need its definitions
#include <shellapi.h>
// clang-format on

#include "platform/program_folder.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/application.h"

namespace {

std::vector<std::wstring> CommandLineArguments() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> result(arguments, arguments + (arguments ? count : 0));
  LocalFree(arguments);
  return result;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  using namespace slotwright::ui;
  Application::Initialize();
  TForm1 Form1({slotwright::ProgramFolder(), CommandLineArguments()});
  TForm2 Form2(Form1.Handle());
  Form1.SetAboutWindow(&Form2);
  ShowWindow(Form1.Handle(), show);
  return Application::Run(Form1.Handle());
}

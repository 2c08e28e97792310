// Entry of slotwright-cli.
#include <string>
#include <vector>

#include "app/cli/run_cli.h"
#include "platform/console_output.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include "core/text_encoding.h"
#include "platform/dll_search.h"

// The arguments as UTF-8, whatever the ANSI code page.
int main() {
  // Before anything can load a DLL by its bare name from the program's folder.
  slotwright::RestrictDllSearchToSystemFolder();
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    slotwright::StandardError() << "slotwright-cli: cannot read the command line\n";
    return 1;
  }
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(slotwright::WideToUtf8(wide[i]));
  LocalFree(wide);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const slotwright::ExitStatus status = slotwright::RunCli(
      count, argv.data(), slotwright::StandardOutput(), slotwright::StandardError());
  slotwright::StandardOutput().flush();
  return static_cast<int>(status);
}
#else
#include <csignal>

int main(int argc, char** argv) {
  // A file-size limit then fails the write with EFBIG, which the tool reports like any other
  // failure and cleans up after, instead of ending the process with no word.
  std::signal(SIGXFSZ, SIG_IGN);
  return static_cast<int>(
      slotwright::RunCli(argc, argv, slotwright::StandardOutput(), slotwright::StandardError()));
}
#endif

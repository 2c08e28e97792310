// Start-up of window programs under Windows (or Wine): the time from CreateProcess until the
// program waits for input with a visible top-level window of its own. The programs run in turn,
// round after round, each from its own folder, and are closed with WM_CLOSE as a user would close
// them. Prints each program's median, then each program's ratio to each baseline: the first
// BASELINES programs (default 1), as PROGRAM/BASELINE lines.
//
// Usage: startup_timer ROUNDS [--baselines=N] LABEL=PROGRAM.exe [LABEL=PROGRAM.exe]...
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kTimeoutMs = 20000;

struct Program {
  std::wstring label;
  std::wstring path;
  std::vector<double> milliseconds;
  std::wstring title;  // of the window found, printed as a check
};

struct WindowSearch {
  DWORD process_id;
  HWND found;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<WindowSearch*>(search_address);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->process_id || !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

HWND VisibleWindowOf(DWORD process_id) {
  WindowSearch search{process_id, nullptr};
  EnumWindows(CheckWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1e3 /
         static_cast<double>(frequency.QuadPart);
}

// Starts the program, waits for its window, closes it; false on any failure.
bool RunOnce(Program& program, bool record) {
  std::wstring folder = program.path.substr(0, program.path.find_last_of(L"\\/") + 1);
  std::wstring command_line = L"\"" + program.path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  LARGE_INTEGER frequency, start, shown;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(program.path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    std::fwprintf(stderr, L"startup_timer: cannot start %ls (error %lu)\n", program.path.c_str(),
                  GetLastError());
    return false;
  }
  WaitForInputIdle(process.hProcess, kTimeoutMs);
  HWND window = VisibleWindowOf(process.dwProcessId);
  for (DWORD waited = 0; !window && waited < kTimeoutMs; ++waited) {
    Sleep(1);
    window = VisibleWindowOf(process.dwProcessId);
  }
  QueryPerformanceCounter(&shown);
  bool ok = window != nullptr;
  if (ok) {
    if (record) program.milliseconds.push_back(Milliseconds(start, shown, frequency));
    wchar_t title[128] = L"";
    GetWindowTextW(window, title, 128);
    program.title = title;
    PostMessageW(window, WM_CLOSE, 0, 0);
  } else {
    std::fwprintf(stderr, L"startup_timer: %ls showed no window\n", program.label.c_str());
  }
  if (WaitForSingleObject(process.hProcess, kTimeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    ok = false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ok;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int rounds = argc > 1 ? _wtoi(argv[1]) : 0;
  std::size_t baselines = 1;
  std::vector<Program> programs;
  for (int i = 2; i < argc; ++i) {
    const std::wstring argument = argv[i];
    const std::wstring baselines_option = L"--baselines=";
    if (argument.compare(0, baselines_option.size(), baselines_option) == 0) {
      baselines = static_cast<std::size_t>(_wtoi(argument.c_str() + baselines_option.size()));
      continue;
    }
    const std::size_t equals = argument.find(L'=');
    if (equals == std::wstring::npos) return 2;
    programs.push_back({argument.substr(0, equals), argument.substr(equals + 1), {}, {}});
  }
  if (rounds < 1 || programs.empty() || baselines < 1 || baselines > programs.size()) {
    std::fwprintf(stderr, L"usage: startup_timer ROUNDS [--baselines=N] LABEL=PROGRAM.exe...\n");
    return 2;
  }
  // Two untimed runs each: Wine loads its DLLs, the programs write their settings files.
  for (int warm_up = 0; warm_up < 2; ++warm_up)
    for (Program& program : programs)
      if (!RunOnce(program, false)) return 1;
  for (int round = 0; round < rounds; ++round)
    for (std::size_t i = 0; i < programs.size(); ++i)
      if (!RunOnce(programs[(round + i) % programs.size()], true)) return 1;

  std::wprintf(L"%-28ls %10ls %8ls  %ls\n", L"program", L"median ms", L"min ms", L"window");
  for (const Program& program : programs) {
    const double fastest =
        *std::min_element(program.milliseconds.begin(), program.milliseconds.end());
    std::wprintf(L"%-28ls %10.1f %8.1f  \"%ls\"\n", program.label.c_str(),
                 Median(program.milliseconds), fastest, program.title.c_str());
  }
  // The ratio of medians, and the median of each round's own ratio: a slow spell of a busy
  // machine slows one round's programs alike, so the second is the steadier figure.
  std::wprintf(L"\n%-44ls %8ls %12ls\n", L"program/baseline", L"ratio", L"round ratio");
  for (std::size_t b = 0; b < baselines; ++b) {
    const Program& baseline = programs[b];
    for (const Program& program : programs) {
      if (&program == &baseline) continue;
      std::vector<double> round_ratios;
      for (std::size_t round = 0; round < program.milliseconds.size(); ++round)
        round_ratios.push_back(program.milliseconds[round] / baseline.milliseconds[round]);
      const std::wstring pair = program.label + L"/" + baseline.label;
      std::wprintf(L"%-44ls %7.2fx %11.2fx\n", pair.c_str(),
                   Median(program.milliseconds) / Median(baseline.milliseconds),
                   Median(round_ratios));
    }
  }
  return 0;
}

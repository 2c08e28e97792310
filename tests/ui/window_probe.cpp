// slotwright_window_probe.exe: checks from outside that slotwright.exe's window appears and stays
// up, saves a screenshot of it and closes it as the user would. The test guest runs it beside the
// release slotwright.exe; it finds the window by the caption of the version it was built with.
//
// Usage: slotwright_window_probe SECONDS_TO_APPEAR SECONDS_TO_STAY SCREENSHOT.png
// Exit status 0 when the window appeared, was visible the whole time, was captured and went away
// when closed.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "slotwright_version.h"
#include "tests/ui/window_driver.h"

namespace {

constexpr DWORD kPollMilliseconds = 100;
constexpr ULONGLONG kSecondsToClose = 30;

// Waits up to `seconds` for a visible top-level window titled `title`.
HWND WaitForWindow(const wchar_t* title, double seconds) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  do {
    HWND window = FindWindowW(nullptr, title);
    if (window && IsWindowVisible(window)) return window;
    Sleep(kPollMilliseconds);
  } while (GetTickCount64() < deadline);
  return nullptr;
}

// Whether `window` stays a visible window for `seconds`.
bool StaysUp(HWND window, double seconds) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  while (GetTickCount64() < deadline) {
    if (!IsWindow(window) || !IsWindowVisible(window)) return false;
    Sleep(kPollMilliseconds);
  }
  return IsWindow(window) && IsWindowVisible(window);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fwprintf(stderr, L"usage: %ls SECONDS_TO_APPEAR SECONDS_TO_STAY SCREENSHOT.png\n",
                  argv[0]);
    return 2;
  }
  const wchar_t* title = L"" SLOTWRIGHT_NAME_AND_VERSION;
  const double to_appear = std::wcstod(argv[1], nullptr);
  const double to_stay = std::wcstod(argv[2], nullptr);

  HWND window = WaitForWindow(title, to_appear);
  if (!window) {
    std::fwprintf(stderr, L"no window titled \"%ls\" appeared within %g s\n", title, to_appear);
    return 1;
  }
  const ULONGLONG seen = GetTickCount64();
  if (!StaysUp(window, to_stay)) {
    std::fwprintf(stderr, L"the window \"%ls\" went away after %.1f s\n", title,
                  static_cast<double>(GetTickCount64() - seen) / 1000);
    return 1;
  }
  RECT rect;
  GetWindowRect(window, &rect);
  if (!slotwright::testing::SaveScreenshot(window, argv[3])) {
    std::fwprintf(stderr, L"the window \"%ls\" could not be captured\n", title);
    return 1;
  }
  std::wprintf(L"window \"%ls\" up for %g s, %ld x %ld pixels, saved to %ls\n", title, to_stay,
               rect.right - rect.left, rect.bottom - rect.top, argv[3]);

  PostMessageW(window, WM_CLOSE, 0, 0);
  const ULONGLONG deadline = GetTickCount64() + kSecondsToClose * 1000;
  while (IsWindow(window) && GetTickCount64() < deadline) Sleep(kPollMilliseconds);
  if (IsWindow(window)) {
    std::fwprintf(stderr, L"the window \"%ls\" was still there %llu s after closing it\n", title,
                  kSecondsToClose);
    return 1;
  }
  return 0;
}

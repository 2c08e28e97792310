// The window tests' entry: the application is initialised as the program's own entry does, and a
// run fails whole if the system gives another scaling than the one it is meant for, or no windows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/ui/window_driver.h"
#include "ui/application.h"

int main(int argc, char** argv) {
  slotwright::ui::Application::Initialize();
  // SLOTWRIGHT_DPI names the DPI the run is meant for (cmake/wine-run.sh gives the Wine prefix
  // that DPI); without it the tests take the system's. A failure here is not left to the tests:
  // CTest would count them skipped, not failed.
  if (const char* intended = std::getenv("SLOTWRIGHT_DPI")) {
    const int dpi = slotwright::testing::SystemDpi();
    if (dpi != std::atoi(intended)) {
      std::fprintf(stderr, "The system gives %d dpi; this run is meant for %s (SLOTWRIGHT_DPI).\n",
                   dpi, intended);
      return 1;
    }
  }
  // Every test needs windows. Said once here, a system that gives this process none (a Wine
  // session without its desktop) is not mistaken for faults of the program.
  HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
  if (!probe) {
    std::fprintf(stderr, "The system gives this process no window (error %lu); no test can run.\n",
                 GetLastError());
    return 1;
  }
  DestroyWindow(probe);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

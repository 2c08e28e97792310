// The window tests' entry: the application is initialised as the program's own entry does, and a
// run meant for one scaling fails whole if the system gives another.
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
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// The window tests' entry: the application is initialised as the program's own entry does, and a
// run meant for one scaling fails whole if the system gives another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/ui/window_driver.h"
#include "ui/application.h"

namespace {

// SLOTWRIGHT_DPI names the DPI the run is meant for (cmake/wine-run.sh gives the Wine prefix that
// DPI); without it the tests take the system's.
class IntendedScaling : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* intended = std::getenv("SLOTWRIGHT_DPI");
    if (!intended) return;
    ASSERT_EQ(slotwright::testing::SystemDpi(), std::atoi(intended))
        << "the system does not give the DPI this run is meant for (SLOTWRIGHT_DPI)";
  }
};

}  // namespace

int main(int argc, char** argv) {
  slotwright::ui::Application::Initialize();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new IntendedScaling);
  return RUN_ALL_TESTS();
}

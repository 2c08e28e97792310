// The window tests' entry: the application is initialised as the program's own entry does.
#include <gtest/gtest.h>

#include "ui/application.h"

int main(int argc, char** argv) {
  slotwright::ui::Application::Initialize();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

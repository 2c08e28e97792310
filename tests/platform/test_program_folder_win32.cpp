// The program's folder on Windows: where the running executable is.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_folder.h"

namespace slotwright {
namespace {

TEST(Win32ProgramFolder, HoldsTheRunningExecutable) {
  const std::filesystem::path folder = ProgramFolder();
  EXPECT_TRUE(folder.is_absolute());
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "slotwright_platform_tests.exe"));
}

}  // namespace
}  // namespace slotwright

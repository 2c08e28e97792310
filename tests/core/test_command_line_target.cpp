// The library the window opens from its second command-line argument.
#include <gtest/gtest.h>

#include "core/command_line_target.h"

namespace slotwright {
namespace {

TEST(CommandLineTarget, ADriveOrFolderEndingInASlashGetsTheLibraryPathBelowIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"E:/", "E:/sys/bin/frMediaToolbar.dll"},
      {"/", "/sys/bin/frMediaToolbar.dll"},
      {"/media/phone/", "/media/phone/sys/bin/frMediaToolbar.dll"},
      // One backslash goes first, then the slash counts.
      {"E:/\\", "E:/sys/bin/frMediaToolbar.dll"},
      // Only the last slash is replaced.
      {"E://", "E://sys/bin/frMediaToolbar.dll"},
      // Only one backslash goes; a folder ending in one is taken as the library's own path.
      {"C:\\phone\\", "C:\\phone"},
      {"C:\\phone\\\\", "C:\\phone\\"},
      {"C:\\phone/\\\\", "C:\\phone/\\"},
      {"\\", ""},
      {"E:\\sys\\bin\\frMediaToolbar.dll", "E:\\sys\\bin\\frMediaToolbar.dll"},
      {"frMediaToolbar.dll", "frMediaToolbar.dll"},
      {"E:", "E:"},
      {"", ""},
  };
  for (const auto& [argument, target] : cases) {
    EXPECT_EQ(CommandLineTarget(FilePath::FromUtf8(argument)), FilePath::FromUtf8(target))
        << '"' << argument << '"';
  }
}

}  // namespace
}  // namespace slotwright

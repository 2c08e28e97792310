// The library the window opens from its second command-line argument.
#include <gtest/gtest.h>

#include "core/command_line_target.h"

namespace slotwright {
namespace {

TEST(CommandLineTarget, ADriveOrFolderEndingInASlashOrBackslashGetsTheLibraryPathBelowIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"E:/", "E:/sys/bin/frMediaToolbar.dll"},
      {"/", "/sys/bin/frMediaToolbar.dll"},
      {"/media/phone/", "/media/phone/sys/bin/frMediaToolbar.dll"},
      // One backslash goes first, then the slash counts.
      {"E:/\\", "E:/sys/bin/frMediaToolbar.dll"},
      // Only the last slash is replaced.
      {"E://", "E://sys/bin/frMediaToolbar.dll"},
      // A trailing backslash stands for the slash: a drive or folder as Windows passes it.
      {"E:\\", "E:/sys/bin/frMediaToolbar.dll"},
      {"D:\\phone copy\\", "D:\\phone copy/sys/bin/frMediaToolbar.dll"},
      {"\\", "/sys/bin/frMediaToolbar.dll"},
      // Only the last backslash stands for it.
      {"C:\\phone\\\\", "C:\\phone\\/sys/bin/frMediaToolbar.dll"},
      {"C:\\phone/\\\\", "C:\\phone/\\/sys/bin/frMediaToolbar.dll"},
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

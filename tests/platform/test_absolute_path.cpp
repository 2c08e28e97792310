// Absolute paths by the system's rules: on Windows the system's own, with drives, network shares
// and dots; elsewhere a join with the current folder that keeps the path as it is written.
#include <gtest/gtest.h>

#include <cwctype>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/absolute_path.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::CurrentFolderScope;
using testing::TempFolder;

struct AbsoluteCase {
  FilePath::StringType path;
  FilePath::StringType absolute;
};

void ExpectAbsolute(const std::vector<AbsoluteCase>& cases) {
  for (const AbsoluteCase& c : cases) {
    EXPECT_EQ(AbsolutePath(FilePath(c.path)), FilePath(c.absolute)) << PathText(c.path);
  }
}

#if defined(_WIN32)

TEST(AbsolutePath, FollowsTheSystemsRulesFromTheCurrentFolder) {
  TempFolder folder;
  const std::wstring base = folder.path().wstring();
  const std::wstring current = base + L"\\a\\b";
  std::filesystem::create_directories(current);
  CurrentFolderScope in_current(current);
  const std::wstring drive = base.substr(0, 2);  // "C:"
  const std::wstring other_drive = drive == L"Q:" ? L"R:" : L"Q:";
  std::wstring drive_lower_case = drive;
  drive_lower_case[0] = static_cast<wchar_t>(std::towlower(drive[0]));

  ExpectAbsolute({
      {L"frMediaToolbar.dll", current + L"\\frMediaToolbar.dll"},
      {L"sys/bin/frMediaToolbar.dll", current + L"\\sys\\bin\\frMediaToolbar.dll"},
      // Dots are resolved.
      {L"..\\frMediaToolbar.dll", base + L"\\a\\frMediaToolbar.dll"},
      {L".\\sys\\..\\frMediaToolbar.dll", current + L"\\frMediaToolbar.dll"},
      // A whole path, on a drive or a network share, stays where it is.
      {other_drive + L"\\frMediaToolbar.dll", other_drive + L"\\frMediaToolbar.dll"},
      {other_drive + L"/sys/bin/frMediaToolbar.dll",
       other_drive + L"\\sys\\bin\\frMediaToolbar.dll"},
      {L"\\\\server\\share\\lib.dll", L"\\\\server\\share\\lib.dll"},
      {L"//server/share/lib.dll", L"\\\\server\\share\\lib.dll"},
      // The root of the current folder's drive.
      {L"\\sys\\lib.dll", drive + L"\\sys\\lib.dll"},
      // A drive without a separator: the current folder if it is on that drive, else its root.
      {drive_lower_case + L"lib.dll", current + L"\\lib.dll"},
      {other_drive + L"lib.dll", other_drive + L"\\lib.dll"},
      {L"", L""},
  });
}

#else

TEST(AbsolutePath, JoinsARelativePathToTheCurrentFolder) {
  TempFolder folder;
  const std::string current = folder.path().string();
  {
    CurrentFolderScope in_current(current);
    ExpectAbsolute({
        {"frMediaToolbar.dll", current + "/frMediaToolbar.dll"},
        // Dots and links are left for the system to follow when the file is opened.
        {"./sys/../frMediaToolbar.dll", current + "/./sys/../frMediaToolbar.dll"},
        {"/phone/frMediaToolbar.dll", "/phone/frMediaToolbar.dll"},
        {"", ""},
    });
  }
  CurrentFolderScope in_root("/");
  ExpectAbsolute({{"sys/bin/frMediaToolbar.dll", "/sys/bin/frMediaToolbar.dll"}});
}

#endif

}  // namespace
}  // namespace slotwright

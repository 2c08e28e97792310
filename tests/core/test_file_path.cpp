// File paths: joining, the folder and name parts, UTF-8 texts and std::filesystem::path.
#include <gtest/gtest.h>

#include "core/file_path.h"

namespace slotwright {
namespace {

#if defined(_WIN32)
// Pastes L onto the literal where paths are made of wide characters, so "list.ini" becomes
// L"list.ini"; elsewhere the literal stays as it is. One table of cases then serves both
// platforms.
#define NATIVE(text) L##text
#else
#define NATIVE(text) text
#endif

TEST(FilePath, JoinsAndSplits) {
  struct Case {
    FilePath path;
    FilePath folder;
    FilePath name;
  };
  const Case cases[] = {
#if defined(_WIN32)
    {NATIVE("C:\\phone\\sys\\bin\\frMediaToolbar.dll"), NATIVE("C:\\phone\\sys\\bin"),
     NATIVE("frMediaToolbar.dll")},
    {NATIVE("E:/sys/bin/frMediaToolbar.dll"), NATIVE("E:/sys/bin"), NATIVE("frMediaToolbar.dll")},
    {NATIVE("C:\\list.ini"), NATIVE("C:\\"), NATIVE("list.ini")},
#endif
    {NATIVE("/phone/sys/bin/frMediaToolbar.dll"), NATIVE("/phone/sys/bin"),
     NATIVE("frMediaToolbar.dll")},
    {NATIVE("/list.ini"), NATIVE("/"), NATIVE("list.ini")},
    {NATIVE("list.ini"), NATIVE(""), NATIVE("list.ini")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.path.Folder(), c.folder) << PathText(c.path);
    EXPECT_EQ(c.path.FileName(), c.name) << PathText(c.path);
    if (!c.folder.empty()) {
      // Joining is checked by taking the result apart again, so it does not matter which separator
      // the join puts in. The root "/" must come back as "/".
      EXPECT_EQ((c.folder / c.name).FileName(), c.name);
      EXPECT_EQ((c.folder / c.name).Folder(), c.folder);
    }
  }
  // An empty folder must add no separator: "cfg.ini", not "/cfg.ini", which would point at the
  // root.
  EXPECT_EQ(FilePath() / NATIVE("cfg.ini"), FilePath(NATIVE("cfg.ini")));
}

TEST(FilePath, Utf8TextsRoundTrip) {
  // The character in the second text takes four bytes in UTF-8 and a surrogate pair in UTF-16, so
  // it also tests wide paths.
  for (const char* text : {"C:/Телефон/frMediaToolbar.dll", "/tmp/\xF0\x9F\x93\xB1/list.ini", ""}) {
    EXPECT_EQ(PathText(FilePath::FromUtf8(text)), text);
  }
}

TEST(FilePath, ConvertsToAndFromTheLibraryPath) {
  const std::filesystem::path library = std::filesystem::path(NATIVE("phone")) / NATIVE("lib.dll");
  const FilePath path = library;
  EXPECT_EQ(path, library);
  EXPECT_EQ(std::filesystem::path(path), library);
}

}  // namespace
}  // namespace slotwright

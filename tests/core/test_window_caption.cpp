// The main window's caption once a library is loaded, and a long folder shortened in its middle.
#include <gtest/gtest.h>

#include <string>

#include "core/window_caption.h"

namespace slotwright {
namespace {

TEST(ShortenedInTheMiddle, KeepsAThirdOfTheCharactersBeforeTheEllipsisAndTheRestAfter) {
  struct Case {
    const char* text;
    std::size_t most;
    const char* shortened;
  };
  const Case cases[] = {
      {"", 4, ""},
      {"abcd", 4, "abcd"},
      {"abcde", 4, "a…de"},
      {"abcdefghij", 7, "ab…ghij"},
      {"abcdefghij", 1, "…"},
      {"abcdefghij", 0, ""},
      // Characters, not bytes: a Cyrillic letter is two bytes, the euro sign three, an emoji four.
      {"папка", 5, "папка"},
      {"папка", 4, "п…ка"},
      {"€€€€😀😀😀", 6, "€…€😀😀😀"},
      {"😀€€€€€x", 4, "😀…€x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortenedInTheMiddle(c.text, c.most), c.shortened) << c.text << ", " << c.most;
  }
}

TEST(LoadedLibraryCaption, NamesTheFileAndItsFolderAfterTheProgram) {
  struct Case {
    const char* library;
    const char* caption;
  };
  const Case cases[] = {
      {"/media/phone/sys/bin/frMediaToolbar.dll",
       "Slotwright 0.3 — frMediaToolbar.dll (/media/phone/sys/bin)"},
      // The file's own name: the open dialog takes any name that ends in the library's.
      {"/media/phone/sys/bin/xfrMediaToolbar.dll",
       "Slotwright 0.3 — xfrMediaToolbar.dll (/media/phone/sys/bin)"},
      {"/frMediaToolbar.dll", "Slotwright 0.3 — frMediaToolbar.dll (/)"},
      // Forty characters of the folder at most: here 40, 41 and 45.
      {"/home/someone/phone copy/2026-12-17/sys1/frMediaToolbar.dll",
       "Slotwright 0.3 — frMediaToolbar.dll (/home/someone/phone copy/2026-12-17/sys1)"},
      {"/home/someone/phone copy/2026-12-17/sys/b/frMediaToolbar.dll",
       "Slotwright 0.3 — frMediaToolbar.dll (/home/someone…hone copy/2026-12-17/sys/b)"},
      {"/home/someone/phone copies/2026-12-17/sys/bin/frMediaToolbar.dll",
       "Slotwright 0.3 — frMediaToolbar.dll (/home/someone… copies/2026-12-17/sys/bin)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadedLibraryCaption("Slotwright 0.3", FilePath::FromUtf8(c.library)), c.caption)
        << c.library;
  }
}

}  // namespace
}  // namespace slotwright

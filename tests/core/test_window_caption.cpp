// The main window's caption once a library is loaded, its folder shortened in the middle to fit.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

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

// The characters of a UTF-8 text: the window's title bar measures the caption, the tests count.
std::size_t Characters(std::string_view utf8) {
  std::size_t characters = 0;
  for (const char byte : utf8) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return characters;
}

TEST(LoadedLibraryCaption, NamesTheFileAndAsMuchOfItsFolderAsFitsAfterTheProgram) {
  struct Case {
    const char* library;
    std::size_t room;  // the most characters the title bar shows
    const char* caption;
  };
  const Case cases[] = {
      {"/media/phone/sys/bin/frMediaToolbar.dll", 200,
       "Slotwright 0.3 — frMediaToolbar.dll (/media/phone/sys/bin)"},
      // The file's own name: the open dialog takes any name that ends in the library's.
      {"/media/phone/sys/bin/xfrMediaToolbar.dll", 200,
       "Slotwright 0.3 — xfrMediaToolbar.dll (/media/phone/sys/bin)"},
      {"/frMediaToolbar.dll", 200, "Slotwright 0.3 — frMediaToolbar.dll (/)"},
      // A folder of 20 characters in a caption of 58: whole at 58, shortened at 57.
      {"/media/phone/sys/bin/frMediaToolbar.dll", 58,
       "Slotwright 0.3 — frMediaToolbar.dll (/media/phone/sys/bin)"},
      {"/media/phone/sys/bin/frMediaToolbar.dll", 57,
       "Slotwright 0.3 — frMediaToolbar.dll (/media…hone/sys/bin)"},
      // Cyrillic letters count as one character each, and are never cut in two.
      {"/мой телефон/sys/bin/frMediaToolbar.dll", 50,
       "Slotwright 0.3 — frMediaToolbar.dll (/мо…/sys/bin)"},
      // Two characters of the folder at the least, then the ellipsis alone, even where that does
      // not fit either: the caption still says it is the library.
      {"/media/phone/sys/bin/frMediaToolbar.dll", 40, "Slotwright 0.3 — frMediaToolbar.dll (…n)"},
      {"/media/phone/sys/bin/frMediaToolbar.dll", 39, "Slotwright 0.3 — frMediaToolbar.dll (…)"},
      {"/media/phone/sys/bin/frMediaToolbar.dll", 0, "Slotwright 0.3 — frMediaToolbar.dll (…)"},
  };
  for (const Case& c : cases) {
    const auto fits = [&](std::string_view caption) { return Characters(caption) <= c.room; };
    EXPECT_EQ(LoadedLibraryCaption("Slotwright 0.3", FilePath::FromUtf8(c.library), fits),
              c.caption)
        << c.library << " in " << c.room << " characters";
  }
}

}  // namespace
}  // namespace slotwright

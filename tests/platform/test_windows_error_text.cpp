// The system's reasons as the program shows them: one line, ending in a period, UTF-8.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/windows_error_text.h"

namespace slotwright {
namespace {

// Holds WindowsErrorText to its two outcomes: a code Windows has a message for gives one trimmed
// sentence, and a code without one gives its number or the caller's fallback.
TEST(WindowsErrorText, IsOneSentenceWithoutTheLineBreak) {
  for (DWORD error : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION,
                      ERROR_DISK_FULL, ERROR_WRITE_PROTECT}) {
    SCOPED_TRACE(error);
    const std::string text = WindowsErrorText(error);
    // Fatal, because the look at the last but one character below would index out of range in a
    // shorter text.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(text.back(), '.');
    EXPECT_NE(text[text.size() - 2], ' ');
  }
}

TEST(WindowsErrorText, CodesWithoutATextAreNamedOrGivenTheFallback) {
  const DWORD unknown = 0x2FFFFFFF;
  // 0x2FFFFFFF is 805306367 in decimal, the form the message uses.
  EXPECT_EQ(WindowsErrorText(unknown), "System error 805306367.");
  EXPECT_EQ(WindowsErrorText(unknown, "The path names a folder, not a file."),
            "The path names a folder, not a file.");
}

}  // namespace
}  // namespace slotwright

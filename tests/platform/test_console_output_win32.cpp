// UTF-8 text to a console comes back as the same characters; to a pipe or a file, as the bytes.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>

#include "platform/console_output_win32.h"

namespace slotwright {
namespace {

// "Музыка и радио: ☎ ok", as UTF-8 and as the console shows it.
const std::string kUtf8Text =
    "\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0 \xD0\xB8 "
    "\xD1\x80\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE: \xE2\x98\x8E ok";
const std::wstring kShown =
    L"\u041C\u0443\u0437\u044B\u043A\u0430 \u0438 "
    L"\u0440\u0430\u0434\u0438\u043E: \u260E ok";

// Writes the text in two pieces, flushed between them inside a character, as a stream flushed
// by a message on the other stream can be.
void WriteInTwoFlushedPieces(HANDLE handle, const std::string& text, std::size_t cut) {
  HandleOutputBuffer buffer(handle);
  std::ostream stream(&buffer);
  stream << text.substr(0, cut) << std::flush << text.substr(cut) << std::flush;
  EXPECT_TRUE(stream.good());
}

// A console of the test's own: under the test runner the process may have none, or one it cannot
// make screens in.
void UseANewConsole() {
  FreeConsole();
  ASSERT_TRUE(AllocConsole()) << GetLastError();
}

TEST(HandleOutput, AConsoleShowsTheCharacters) {
  UseANewConsole();
  const HANDLE screen =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE) << GetLastError();
  EXPECT_TRUE(HandleOutputBuffer(screen).IsConsole());

  // Cut after the first byte of "М" and after the first two of "☎".
  const std::size_t cuts[] = {1, kUtf8Text.find('\xE2') + 2};
  SHORT row = 0;
  for (std::size_t cut : cuts) {
    SCOPED_TRACE(cut);
    WriteInTwoFlushedPieces(screen, kUtf8Text + "\n", cut);
    std::wstring shown(kShown.size() + 4, L'?');
    DWORD read = 0;
    ASSERT_TRUE(ReadConsoleOutputCharacterW(screen, shown.data(), static_cast<DWORD>(shown.size()),
                                            {0, row}, &read));
    shown.resize(read);
    // The rest of the row is blank.
    EXPECT_EQ(shown, kShown + L"    ");
    ++row;
  }
  CloseHandle(screen);
}

// The bytes that arrive at the other end of a pipe after `write` has written to its end.
template <typename Write>
std::string ThroughAPipe(Write write) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  EXPECT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 1 << 16));
  write(write_end);
  CloseHandle(write_end);
  std::string bytes;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(read_end, chunk, sizeof chunk, &read, nullptr) && read > 0)
    bytes.append(chunk, read);
  CloseHandle(read_end);
  return bytes;
}

TEST(HandleOutput, APipeOrAFileGetsTheUtf8Bytes) {
  const std::string text = kUtf8Text + "\n" + kUtf8Text + "\n";
  const std::string piped = ThroughAPipe([&](HANDLE pipe) {
    EXPECT_FALSE(HandleOutputBuffer(pipe).IsConsole());
    WriteInTwoFlushedPieces(pipe, text, 1);
  });
  EXPECT_EQ(piped, text);

  wchar_t folder[MAX_PATH];
  wchar_t path[MAX_PATH];
  ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
  ASSERT_NE(GetTempFileNameW(folder, L"out", 0, path), 0u);
  const HANDLE file =
      CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(HandleOutputBuffer(file).IsConsole());
  WriteInTwoFlushedPieces(file, text, 1);
  CloseHandle(file);
  const HANDLE written = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  std::string bytes(text.size() + 16, '\0');
  DWORD read = 0;
  ReadFile(written, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(written);
  DeleteFileW(path);
  bytes.resize(read);
  EXPECT_EQ(bytes, text);
}

TEST(HandleOutput, LongTextReachesTheConsoleWhole) {
  UseANewConsole();
  // A screen of 80 columns and 300 rows, filled with one long line.
  const HANDLE screen =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(SetConsoleScreenBufferSize(screen, {80, 300}));
  std::string text;
  std::wstring shown;
  while (shown.size() < 80 * 250) {
    text += kUtf8Text;
    shown += kShown;
  }
  {
    HandleOutputBuffer buffer(screen);
    std::ostream stream(&buffer);
    stream << text;
  }
  std::wstring read_back(shown.size(), L'?');
  DWORD read = 0;
  ASSERT_TRUE(ReadConsoleOutputCharacterW(screen, read_back.data(),
                                          static_cast<DWORD>(read_back.size()), {0, 0}, &read));
  read_back.resize(read);
  EXPECT_EQ(read_back, shown);
  CloseHandle(screen);
}

}  // namespace
}  // namespace slotwright

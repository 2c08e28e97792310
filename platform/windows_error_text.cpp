// The system's text for a Windows error code, in UTF-8.
#include "platform/windows_error_text.h"

#include <windows.h>

#include <string>

#include "core/text_encoding.h"

namespace slotwright {
namespace {

// The number in decimal, without the C library's formatting, which would add its whole printf
// to the program.
std::wstring DecimalText(unsigned long number) {
  std::wstring digits;
  do {
    digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + number % 10));
    number /= 10;
  } while (number != 0);
  return digits;
}

}  // namespace

std::string WindowsErrorText(unsigned long error, std::string_view fallback) {
  wchar_t* buffer = nullptr;
  // Language 0: the system's order of languages, so users read the reason in their own.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text;
  if (length != 0 && buffer != nullptr) text.assign(buffer, length);
  LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                           text.back() == L'\t'))
    text.pop_back();
  if (text.empty() && !fallback.empty()) return std::string(fallback);
  if (text.empty()) text = L"System error " + DecimalText(error);
  if (text.back() != L'.') text += L'.';
  return WideToUtf8(text);
}

}  // namespace slotwright

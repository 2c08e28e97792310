// The system's text for a Windows error code, in UTF-8.
#include "platform/windows_error_text.h"

#include <windows.h>

#include <string>

namespace slotwright {
namespace {

std::string Utf8FromWide(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  if (size > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
  return text;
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
  if (text.empty()) text = L"System error " + std::to_wstring(error);
  if (text.back() != L'.') text += L'.';
  return Utf8FromWide(text);
}

}  // namespace slotwright

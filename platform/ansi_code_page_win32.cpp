// The ANSI code page on Windows: the system's own (CP_ACP), through its conversion functions.
#include <windows.h>

#include <string>

#include "core/ansi_code_page.h"
#include "core/text_encoding.h"

namespace slotwright {
namespace {

class SystemCodePage : public AnsiCodePage {
 public:
  std::string Decode(std::string_view bytes) const override {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    std::wstring text(static_cast<std::size_t>(size), L'\0');  // never more units than bytes
    const int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), size);
    text.resize(static_cast<std::size_t>(units));
    return WideToUtf8(text);
  }

  std::string Encode(std::string_view utf8) const override {
    const std::wstring text = Utf8ToWide(utf8);
    if (text.empty()) return {};
    const wchar_t* units = text.data();
    const int length = static_cast<int>(text.size());
    // No best fit: a character the code page lacks becomes "?", not a look-alike ("é" as "e").
    const int size =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, units, length, nullptr, 0, "?", nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, units, length, bytes.data(), size, "?",
                        nullptr);
    return bytes;
  }
};

}  // namespace

const AnsiCodePage& SystemAnsiCodePage() {
  static const SystemCodePage code_page;
  return code_page;
}

}  // namespace slotwright

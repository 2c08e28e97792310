// Text at the Win32 boundary: the core's UTF-8 strings to and from UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace slotwright::ui {

std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);

}  // namespace slotwright::ui

// UTF-8 and UTF-16 without the C++ library's locales, which would make the Windows program several
// times larger.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace slotwright {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the UTF-8 sequence at `pos` and moves past it. A byte that does not start a well-formed
// sequence (overlong, surrogate, beyond U+10FFFF, cut short) gives U+FFFD, moves one byte on and
// returns false.
bool NextCodePoint(const std::uint8_t* data, std::size_t size, std::size_t& pos, char32_t& cp);

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// UTF-8 to UTF-16; malformed bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

#if defined(_WIN32)
// The same for Windows' wide strings, which hold UTF-16.
std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::wstring_view wide);
#endif

}  // namespace slotwright

// Text encodings, without the C++ library's locales (which would make the Windows program several
// times larger): UTF-8 and UTF-16, and the encodings a text file may be saved in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ansi_code_page.h"
#include "core/bytes.h"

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

// How a text file's bytes are encoded; a file is written back in the encoding it was read in.
enum class TextEncoding {
  kUtf16LE,  // with its byte-order mark
  kUtf8Bom,  // UTF-8 with a byte-order mark
  kUtf8,     // valid UTF-8 without one
  kAnsi,     // anything else: the ANSI code page
};

// The encoding of a file's bytes: by its byte-order mark, else UTF-8 when the bytes are valid
// UTF-8, else the ANSI code page.
TextEncoding DetectEncoding(const Bytes& file);

// The length in bytes of the encoding's byte-order mark (0 for none).
std::size_t ByteOrderMarkSize(TextEncoding encoding);

// The length in bytes of one code unit: 2 for UTF-16, else 1.
std::size_t CodeUnitSize(TextEncoding encoding);

// The code unit at byte `pos`; a whole unit must lie there.
char16_t CodeUnitAt(const Bytes& file, std::size_t pos, TextEncoding encoding);

// The bytes [begin, end) of `file` as UTF-8; malformed Unicode becomes U+FFFD, and a stray last
// byte of UTF-16 is dropped.
std::string DecodeText(const Bytes& file, std::size_t begin, std::size_t end, TextEncoding encoding,
                       const AnsiCodePage& ansi);

// UTF-8 text as bytes of `encoding`, without a byte-order mark; characters the ANSI code page
// lacks become "?".
Bytes EncodeText(std::string_view text, TextEncoding encoding, const AnsiCodePage& ansi);

}  // namespace slotwright

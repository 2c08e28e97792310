// UTF-8 and UTF-16 conversions.
#include "core/unicode_text.h"

namespace slotwright {
namespace {

// Converts between UTF-8 and UTF-16 by way of single code points. NextCodePoint does the checking
// of UTF-8 and AppendUtf8 the writing; the string conversions loop over them and handle surrogate
// pairs themselves. Malformed input never stops a conversion, it becomes U+FFFD.
bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

bool NextCodePoint(const std::uint8_t* data, std::size_t size, std::size_t& pos, char32_t& cp) {
  const std::uint8_t lead = data[pos];
  // Left at 0 when no branch below takes the lead byte, which makes the sequence invalid.
  std::size_t length = 0;
  std::uint8_t second_min = 0x80;
  std::uint8_t second_max = 0xBF;
  if (lead < 0x80) {
    cp = lead;
    ++pos;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
    // The narrowed second-byte ranges shut out overlong forms (after E0 and F0), surrogates (after
    // ED) and values beyond U+10FFFF (after F4).
    if (lead == 0xE0) second_min = 0xA0;
    if (lead == 0xED) second_max = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    if (lead == 0xF0) second_min = 0x90;
    if (lead == 0xF4) second_max = 0x8F;
  }
  // With pos below size the subtraction cannot wrap, and it guards the reads of data[pos + 1].
  bool valid = length != 0 && size - pos >= length && data[pos + 1] >= second_min &&
               data[pos + 1] <= second_max;
  for (std::size_t i = 1; valid && i < length; ++i) {
    valid = IsContinuation(data[pos + i]);
    cp = (cp << 6) | (data[pos + i] & 0x3F);
  }
  if (!valid) {
    cp = kReplacementCharacter;
    // One byte only, so that decoding resumes at the next byte, which may start a good character.
    ++pos;
    return false;
  }
  pos += length;
  return true;
}

// Does not check cp: a surrogate would be written as three bytes, so Utf16ToUtf8 replaces unpaired
// ones first.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string utf16;
  // UTF-16 never needs more units than the UTF-8 has bytes.
  utf16.reserve(utf8.size());
  const auto* data = reinterpret_cast<const std::uint8_t*>(utf8.data());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp;
    NextCodePoint(data, utf8.size(), pos, cp);
    if (cp < 0x10000) {
      utf16 += static_cast<char16_t>(cp);
    } else {
      // U+10437 leaves 0x437, which splits into 1 and 0x37: 0xD801, 0xDC37.
      utf16 += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      utf16 += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return utf16;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string utf8;
  utf8.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      // The reverse: 0x10000 + (1 << 10) + 0x37 is U+10437, and ++i skips the low half just used.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacementCharacter;
    }
    AppendUtf8(utf8, cp);
  }
  return utf8;
}

#if defined(_WIN32)
// wchar_t and char16_t both hold UTF-16 code units on Windows.
std::wstring Utf8ToWide(std::string_view utf8) {
  const std::u16string utf16 = Utf8ToUtf16(utf8);
  return std::wstring(utf16.begin(), utf16.end());
}

std::string WideToUtf8(std::wstring_view wide) {
  return Utf16ToUtf8(std::u16string(wide.begin(), wide.end()));
}
#endif

}  // namespace slotwright

// UTF-8 and UTF-16 conversions, and reading and writing the encodings of text files.
#include "core/text_encoding.h"

#include <initializer_list>

namespace slotwright {
namespace {

// Converts between UTF-8, UTF-16 and the bytes of text files, one code point at a time. UTF-8 is
// read through NextCodePoint and written through AppendUtf8, so malformed input becomes the same
// U+FFFD on each path. DecodeText and EncodeText work in the encoding that DetectEncoding reports,
// and ANSI text goes to the AnsiCodePage instead. Neither handles the byte-order mark: decoding
// has to begin ByteOrderMarkSize bytes in, or the mark comes out as a character.
bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Hands a code point to `append_unit` as one UTF-16 code unit or a surrogate pair.
template <typename AppendUnit>
void AppendUtf16(char32_t cp, AppendUnit append_unit) {
  if (cp < 0x10000) {
    append_unit(static_cast<char16_t>(cp));
  } else {
    // Taking off 0x10000 leaves 20 bits, ten for each half: U+1F600 leaves 0xF600, which gives
    // 0xD83D and 0xDE00.
    append_unit(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
    append_unit(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
  }
}

// The UTF-16 code units unit_at(0) ... unit_at(count - 1) as UTF-8; an unpaired surrogate becomes
// U+FFFD.
template <typename UnitAt>
std::string Utf16UnitsToUtf8(std::size_t count, UnitAt unit_at) {
  std::string utf8;
  utf8.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    char32_t cp = unit_at(i);
    // The bound is tested before unit_at(i + 1), so a high surrogate in last place reads nothing
    // past the end and is replaced below.
    if (IsHighSurrogate(cp) && i + 1 < count && IsLowSurrogate(unit_at(i + 1))) {
      // The ++i consumes the low half, which would otherwise come round again as an unpaired
      // surrogate.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (unit_at(++i) - 0xDC00);
    } else if (IsHighSurrogate(cp) || IsLowSurrogate(cp)) {
      cp = kReplacementCharacter;
    }
    AppendUtf8(utf8, cp);
  }
  return utf8;
}

bool StartsWith(const Bytes& file, std::initializer_list<std::uint8_t> mark) {
  if (file.size() < mark.size()) return false;
  std::size_t i = 0;
  for (std::uint8_t byte : mark)
    if (file[i++] != byte) return false;
  return true;
}

bool IsValidUtf8(const Bytes& file) {
  std::size_t pos = 0;
  char32_t cp;
  // Judged by the return value, not by cp, since a correctly encoded U+FFFD is valid. An empty
  // file passes.
  while (pos < file.size())
    if (!NextCodePoint(file.data(), file.size(), pos, cp)) return false;
  return true;
}

}  // namespace

bool NextCodePoint(const std::uint8_t* data, std::size_t size, std::size_t& pos, char32_t& cp) {
  // Reads without a check, so pos must be below size.
  const std::uint8_t lead = data[pos];
  // Stays 0 for bytes that cannot lead: continuation bytes, 0xC0 and 0xC1 (overlong ASCII) and
  // 0xF5 upwards.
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
    // The second byte alone shows these errors: E0 9F would be overlong (below U+0800), and ED A0
    // would start the surrogates at U+D800.
    if (lead == 0xE0) second_min = 0xA0;
    if (lead == 0xED) second_max = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    // Likewise F0 8F would fall below U+10000, and F4 90 would reach 0x110000.
    if (lead == 0xF0) second_min = 0x90;
    if (lead == 0xF4) second_max = 0x8F;
  }
  // The length tests come first, so data[pos + 1] is read only when the whole sequence fits.
  bool valid = length != 0 && size - pos >= length && data[pos + 1] >= second_min &&
               data[pos + 1] <= second_max;
  // Starts again at the second byte to add its six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
  for (std::size_t i = 1; valid && i < length; ++i) {
    valid = IsContinuation(data[pos + i]);
    cp = (cp << 6) | (data[pos + i] & 0x3F);
  }
  if (!valid) {
    // Overwrites a partly built cp. Moving just one byte lets a good character right after the bad
    // byte still be read; E2 82 cut short gives two U+FFFD.
    cp = kReplacementCharacter;
    ++pos;
    return false;
  }
  pos += length;
  return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+00E9 becomes C3 A9: the top bits join the lead byte, the low six the continuation byte.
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
  // Enough for any input: one to three bytes give one unit, four give two.
  utf16.reserve(utf8.size());
  const auto* data = reinterpret_cast<const std::uint8_t*>(utf8.data());
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t cp;
    // The result can be ignored: on failure cp is already U+FFFD and pos has moved, so the loop
    // ends.
    NextCodePoint(data, utf8.size(), pos, cp);
    AppendUtf16(cp, [&](char16_t unit) { utf16 += unit; });
  }
  return utf16;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  return Utf16UnitsToUtf8(utf16.size(), [&](std::size_t i) { return utf16[i]; });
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

TextEncoding DetectEncoding(const Bytes& file) {
  if (StartsWith(file, {0xFF, 0xFE})) return TextEncoding::kUtf16LE;
  // Must precede the validity test, because the mark is itself valid UTF-8 and the file would
  // count as kUtf8.
  if (StartsWith(file, {0xEF, 0xBB, 0xBF})) return TextEncoding::kUtf8Bom;
  return IsValidUtf8(file) ? TextEncoding::kUtf8 : TextEncoding::kAnsi;
}

std::size_t ByteOrderMarkSize(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf16LE:
      return 2;
    case TextEncoding::kUtf8Bom:
      return 3;
    default:
      return 0;
  }
}

std::size_t CodeUnitSize(TextEncoding encoding) {
  return encoding == TextEncoding::kUtf16LE ? 2 : 1;
}

char16_t CodeUnitAt(const Bytes& file, std::size_t pos, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf16LE)
    return static_cast<char16_t>(file[pos] | (file[pos + 1] << 8));
  return file[pos];
}

std::string DecodeText(const Bytes& file, std::size_t begin, std::size_t end, TextEncoding encoding,
                       const AnsiCodePage& ansi) {
  switch (encoding) {
    case TextEncoding::kUtf16LE:
      // `i` counts units, not bytes, hence 2 * i; the halving drops an odd last byte.
      return Utf16UnitsToUtf8((end - begin) / 2, [&](std::size_t i) {
        return CodeUnitAt(file, begin + 2 * i, encoding);
      });
    case TextEncoding::kUtf8Bom:
    case TextEncoding::kUtf8: {
      std::string text;
      text.reserve(end - begin);
      for (std::size_t pos = begin; pos < end;) {
        char32_t cp;
        // Passing `end` as the size makes a sequence that runs across `end` malformed, even if its
        // other bytes are in the file.
        NextCodePoint(file.data(), end, pos, cp);
        AppendUtf8(text, cp);
      }
      return text;
    }
    case TextEncoding::kAnsi:
      break;
  }
  return ansi.Decode(
      std::string_view(reinterpret_cast<const char*>(file.data()) + begin, end - begin));
}

Bytes EncodeText(std::string_view text, TextEncoding encoding, const AnsiCodePage& ansi) {
  if (encoding == TextEncoding::kAnsi) {
    const std::string encoded = ansi.Encode(text);
    return Bytes(encoded.begin(), encoded.end());
  }
  Bytes bytes;
  bytes.reserve(text.size() * CodeUnitSize(encoding));
  const auto append_unit = [&](char16_t unit) {
    // Low byte first, the order CodeUnitAt reads.
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  };
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t cp;
    // UTF-8 output is decoded and encoded again too, so malformed bytes in `text` reach the file
    // as U+FFFD.
    NextCodePoint(data, text.size(), pos, cp);
    if (encoding == TextEncoding::kUtf16LE) {
      AppendUtf16(cp, append_unit);
    } else {
      std::string utf8;
      AppendUtf8(utf8, cp);
      bytes.insert(bytes.end(), utf8.begin(), utf8.end());
    }
  }
  return bytes;
}

}  // namespace slotwright

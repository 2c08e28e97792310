// Made-up catalogue files: the text is built as UTF-16 and then encoded.
#include "bench/list_ini_maker.h"

#include <string>

#include "core/text_encoding.h"

namespace slotwright::bench {
namespace {

// Names vary in length and script like a real catalogue's.
constexpr const char16_t* kNameStems[] = {u"Музыка",  u"Radio",    u"Видеоплеер", u"Camera",
                                          u"Галерея", u"Podcasts", u"Диктофон",   u"Web"};

// Fills the text from the right, four bits at a time, so small values keep their leading zeros:
// 0x1F3 gives 000001F3.
std::u16string Hex8(std::uint32_t value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string text(8, u'0');
  for (int i = 7; i >= 0; --i, value >>= 4) text[i] = kDigits[value & 0xF];
  return text;
}

// Digits come out lowest first, hence the insertion at the front. The do loop runs once even for
// 0, which gives "0" rather than an empty text.
std::u16string Decimal(std::size_t value) {
  std::u16string text;
  do {
    text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return text;
}

// Entry 1 becomes [1], Name=Radio 1 and UID=102001F3. The stems repeat every eight entries, but
// the number keeps each name distinct. Zero entries give an empty text.
std::u16string ListText(std::size_t entries) {
  std::u16string text;
  for (std::size_t i = 1; i <= entries; ++i) {
    const std::u16string number = Decimal(i);
    text += u"[" + number + u"]\r\n";
    text += u"Name=" + std::u16string(kNameStems[i % 8]) + u" " + number + u"\r\n";
    text += u"UID=" + Hex8(0x10200000u + static_cast<std::uint32_t>(i) * 0x1F3u) + u"\r\n";
  }
  return text;
}

// Windows-1251: ASCII as is, А..я at 0xC0..0xFF, Ё and ё at 0xA8 and 0xB8; the names use no other.
std::uint8_t Cp1251Byte(char16_t unit) {
  if (unit < 0x80) return static_cast<std::uint8_t>(unit);
  // The 64 letters keep their order in both encodings, so one offset serves: я, 0x044F, gives 0xC0
  // + 0x3F = 0xFF.
  if (unit >= 0x0410 && unit <= 0x044F) return static_cast<std::uint8_t>(0xC0 + (unit - 0x0410));
  if (unit == 0x0401) return 0xA8;
  if (unit == 0x0451) return 0xB8;
  return '?';
}

}  // namespace

Bytes MakeListIni(std::size_t entries, TextEncoding encoding) {
  const std::u16string text = ListText(entries);
  Bytes bytes;
  switch (encoding) {
    case TextEncoding::kUtf16LE:
      // The byte order mark, followed by each unit with its low byte first.
      bytes = {0xFF, 0xFE};
      for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
      }
      break;
    case TextEncoding::kUtf8Bom:
      bytes = {0xEF, 0xBB, 0xBF};
      // Only the mark differs from plain UTF-8, so the text is appended by the next case.
      [[fallthrough]];
    case TextEncoding::kUtf8: {
      const std::string utf8 = Utf16ToUtf8(text);
      bytes.insert(bytes.end(), utf8.begin(), utf8.end());
      break;
    }
    case TextEncoding::kAnsi:
      for (char16_t unit : text) bytes.push_back(Cp1251Byte(unit));
      break;
  }
  return bytes;
}

// The make_list_ini program compares its argument with these names, so changing one changes its
// command line.
const char* EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf16LE:
      return "utf16";
    case TextEncoding::kUtf8Bom:
      return "utf8bom";
    case TextEncoding::kUtf8:
      return "utf8";
    case TextEncoding::kAnsi:
      return "ansi";
  }
  return "?";
}

}  // namespace slotwright::bench

// Hexadecimal texts.
#include "core/hex_text.h"

#include "core/errors.h"

namespace slotwright {
namespace {

// Converts hexadecimal text to 32-bit words or raw bytes and back. Parsing rests on HexDigitValue:
// ParseHexWord reports bad text as an empty result, ConvertHexWord turns that into an exception,
// and HexTextBytes lets it pass to the caller. The formatters take their digits from this table,
// so output is upper case although input may be either case.
constexpr char kUpperDigits[] = "0123456789ABCDEF";

}  // namespace

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The range test must precede the cast: narrowed to a char, U+0141 would become 0x41 and pass as
// "A".
bool IsHexDigit(char32_t c) { return c < 0x80 && HexDigitValue(static_cast<char>(c)) >= 0; }

std::optional<std::uint32_t> ParseHexWord(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // Checked at each digit, so value stays below 2^32 before the next multiplication and text of
    // any length cannot overflow the 64 bits. Leading zeros are harmless.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::uint32_t ConvertHexWord(std::string_view text) {
  const std::optional<std::uint32_t> value = ParseHexWord(text);
  if (!value) throw ConversionError(std::string(text));
  return *value;
}

std::string FormatUidText(std::uint32_t value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), kUpperDigits[value & 0xFu]);
    value >>= 4;
  } while (value != 0);
  return digits;
}

std::string ReverseHexBytes(std::string_view text) {
  if (text.size() != 8) return std::string(text);
  std::string reversed;
  reversed.reserve(8);
  // The test decrements after comparing, so pair runs 3, 2, 1, 0 and the unsigned counter never
  // wraps inside the body.
  for (std::size_t pair = 4; pair-- > 0;) reversed.append(text.substr(pair * 2, 2));
  return reversed;
}

bool IsCompleteUidText(std::string_view text) {
  // Characters, not bytes: a pasted non-ASCII text of 8 characters is complete and then fails the
  // conversion, as the window's users expect.
  std::size_t characters = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  return characters == 8;
}

std::string FormatHexBytes(const std::uint8_t* data, std::size_t size) {
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text.push_back(kUpperDigits[data[i] >> 4]);
    text.push_back(kUpperDigits[data[i] & 0xFu]);
  }
  return text;
}

Bytes HexTextBytes(std::string_view text) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(ConvertHexWord(text.substr(i, 2))));
  return bytes;
}

}  // namespace slotwright

// Hexadecimal texts: reading UID and offset texts, rendering words, byte-reversing UID texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/bytes.h"

namespace slotwright {

// The value of a hexadecimal digit 0-9, A-F or a-f; -1 for any other character.
int HexDigitValue(char c);

// Whether `c` is a hexadecimal digit: 0-9, A-F or a-f.
bool IsHexDigit(char32_t c);

// Reads `text` as a hexadecimal number with the "$" marker of the integer conversion in front:
// one or more digits 0-9, A-F, a-f and nothing else, with a value that fits in 32 bits. The result
// is the full 32-bit pattern. Returns nothing for any other text.
std::optional<std::uint32_t> ParseHexWord(std::string_view text);

// As ParseHexWord, but throws ConversionError for a text that is not such a number.
std::uint32_t ConvertHexWord(std::string_view text);

// The UID text of a word: upper-case hexadecimal, no leading zeros, "0" for zero.
std::string FormatUidText(std::uint32_t value);

// The four byte pairs of an 8-character UID text in reverse order ("0010002F" -> "2F001000"),
// letter case kept. Shorter texts come back as they are: callers check completeness first.
std::string ReverseHexBytes(std::string_view text);

// Whether `text` (UTF-8) is a complete UID text: exactly 8 characters.
bool IsCompleteUidText(std::string_view text);

// Bytes as pairs of upper-case hexadecimal digits without separators.
std::string FormatHexBytes(const std::uint8_t* data, std::size_t size);

// The bytes of a text of pairs of hexadecimal digits without separators (a last lone digit is
// ignored). Throws ConversionError for a pair that is not hexadecimal.
Bytes HexTextBytes(std::string_view text);

}  // namespace slotwright

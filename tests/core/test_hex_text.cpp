// Hexadecimal texts: reading, rendering, byte reversal and the conversion error's text.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/hex_text.h"

namespace slotwright {
namespace {

// Runs the hexadecimal helpers over literal inputs and compares exact results. Text becomes a
// number in two ways: ParseHexWord gives nullopt for a bad text, while ConvertHexWord throws an
// error that carries the text. The helpers for the other direction differ in whether they keep
// leading zeros and letter case. The tests share no state and can run in any order.
struct ParseCase {
  const char* text;
  std::optional<std::uint32_t> value;
};

TEST(HexText, ParsesOnlyHexDigitsThatFitIn32Bits) {
  const ParseCase cases[] = {
      {"0", 0u},
      {"5c0", 0x5C0u},
      {"E9c", 0xE9Cu},
      {"101f86E3", 0x101F86E3u},
      {"FFFFFFFF", 0xFFFFFFFFu},
      {"AB07AA97", 0xAB07AA97u},
      {"000000001", 1u},  // leading zeros do not count against the 32 bits
      {"100000000", std::nullopt},
      {"", std::nullopt},
      {"$10", std::nullopt},
      {"0x10", std::nullopt},
      {" 10", std::nullopt},
      {"10 ", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1G", std::nullopt},
      {"\xD0\x90", std::nullopt},  // Cyrillic А, not the Latin letter
  };
  for (const ParseCase& c : cases) EXPECT_EQ(ParseHexWord(c.text), c.value) << '"' << c.text << '"';
}

TEST(HexText, ConversionErrorNamesTheTextWithItsMarker) {
  try {
    // The G makes the text invalid. The message puts a "$" before it that the caller did not pass.
    ConvertHexWord("12G45678");
    FAIL() << "no error";
  } catch (const ConversionError& error) {
    EXPECT_STREQ(error.what(), "''$12G45678'' is not a valid integer value");
  }
}

// Zero must still give one digit, "0", not an empty text.
TEST(HexText, RendersUpperCaseWithoutLeadingZeros) {
  const std::pair<std::uint32_t, const char*> cases[] = {
      {0x0010002F, "10002F"},   {0x0000000B, "B"},        {0, "0"},
      {0x101F86E3, "101F86E3"}, {0xAB07AA97, "AB07AA97"}, {0x0072005C, "72005C"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatUidText(value), text);
}

// Works on the text, not on a number: 00 10 00 2F becomes 2F 00 10 00, so leading zeros survive.
TEST(HexText, ReversesBytePairsKeepingLetterCase) {
  EXPECT_EQ(ReverseHexBytes("0010002F"), "2F001000");
  EXPECT_EQ(ReverseHexBytes("00100007"), "07001000");
  EXPECT_EQ(ReverseHexBytes("101f86e3"), "e3861f10");
}

TEST(HexText, FormatsBytesAsUpperCasePairs) {
  const std::uint8_t bytes[] = {0x07, 0x00, 0xAB, 0xf0};
  // Bytes are written in memory order and each takes two digits, so 0x07 gives "07".
  EXPECT_EQ(FormatHexBytes(bytes, 4), "0700ABF0");
}

}  // namespace
}  // namespace slotwright

namespace slotwright {
namespace {

// The eight Cyrillic letters take 16 bytes yet count as complete. Completeness is about length
// alone; whether the characters are hex digits is for the parser to decide.
TEST(HexText, CompletenessCountsCharactersNotBytes) {
  const std::pair<const char*, bool> cases[] = {
      {"0010002F", true},
      {"0010002", false},
      {"0010002F0", false},
      {"", false},
      {"\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94\xD0\x95\xD0\x96\xD0\x97",
       true},  // 8 Cyrillic letters
  };
  for (const auto& [text, complete] : cases) EXPECT_EQ(IsCompleteUidText(text), complete) << text;
}

}  // namespace
}  // namespace slotwright

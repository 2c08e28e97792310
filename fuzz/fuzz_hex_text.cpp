// Fuzzes the hexadecimal texts: reading, rendering and byte-reversing UID texts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/hex_text.h"

using namespace slotwright;

// Runs the hexadecimal text functions on arbitrary bytes and aborts when their results contradict
// each other, since no expected output exists for random input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::optional<std::uint32_t> value = ParseHexWord(text);
  bool converted = false;
  try {
    // ConvertHexWord must give ParseHexWord's value, or throw exactly where that gives nothing.
    converted = ConvertHexWord(text) == value;
  } catch (const ConversionError&) {
    converted = !value;
  }
  if (!converted) std::abort();
  if (value && ParseHexWord(FormatUidText(*value)) != value) std::abort();

  const std::string reversed = ReverseHexBytes(text);
  if (reversed.size() != text.size()) std::abort();
  // Reversing twice restores the text only if whole bytes are swapped; checked at the full eight
  // digits.
  if (text.size() == 8 && ReverseHexBytes(reversed) != text) std::abort();
  if (text.size() == 8 && value && ParseHexWord(reversed) == std::nullopt) std::abort();

  const bool complete = IsCompleteUidText(text);
  if (text.size() == 8 && !complete) {
    // Eight bytes are eight characters when every byte is ASCII.
    bool ascii = true;
    // A byte from 0x80 up may belong to a longer character, so such texts are let through.
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) std::abort();
  }
  if (FormatHexBytes(data, size).size() != 2 * size) std::abort();
  return 0;
}

// A text file saved as UTF-16, as Notepad saves "Unicode": little-endian with the byte-order mark.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/bytes.h"

namespace slotwright::testing {

// The file's bytes for `text`: FF FE, then each UTF-16 unit low byte first.
inline Bytes Utf16File(std::u16string_view text) {
  Bytes bytes = {0xFF, 0xFE};
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

}  // namespace slotwright::testing

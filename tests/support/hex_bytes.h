// Bytes typed in a test as hexadecimal text, two digits a byte.
#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"

namespace slotwright::testing {

inline Bytes HexBytes(const std::string& text) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
  return bytes;
}

}  // namespace slotwright::testing

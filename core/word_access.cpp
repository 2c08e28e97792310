// Little-endian words, assembled byte by byte so the host's byte order never matters.
#include "core/word_access.h"

#include "core/errors.h"

namespace slotwright {

// Reads and writes 32-bit words in a byte buffer. LoadWordLE and StoreWordLE both ask HoldsWordAt
// before touching a byte, so a store that throws leaves the buffer unchanged.
bool HoldsWordAt(const Bytes& bytes, std::size_t offset) {
  // Written as a subtraction because offset + 4 could wrap. Ten bytes hold a word at 6 but not at
  // 7.
  return offset <= bytes.size() && bytes.size() - offset >= 4;
}

std::uint32_t LoadWordLE(const Bytes& bytes, std::size_t offset) {
  if (!HoldsWordAt(bytes, offset)) throw ProgramFault("word beyond the end of the file");
  return static_cast<std::uint32_t>(bytes[offset]) |
         static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

void StoreWordLE(Bytes& bytes, std::size_t offset, std::uint32_t value) {
  if (!HoldsWordAt(bytes, offset)) throw ProgramFault("word beyond the end of the file");
  for (std::size_t i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace slotwright

// Bounds-checked little-endian 32-bit words in a byte buffer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/bytes.h"

namespace slotwright {

// Whether a whole word at `offset` lies inside `bytes`.
bool HoldsWordAt(const Bytes& bytes, std::size_t offset);

// The word at `offset`, least significant byte first. Throws ProgramFault past the end.
std::uint32_t LoadWordLE(const Bytes& bytes, std::size_t offset);

// Stores `value` at `offset`, least significant byte first. Throws ProgramFault past the end.
void StoreWordLE(Bytes& bytes, std::size_t offset, std::uint32_t value);

}  // namespace slotwright

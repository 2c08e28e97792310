// A run of bytes: a file's content, a library's words, a search run of the patch script.
#pragma once

#include <cstdint>
#include <vector>

namespace slotwright {

using Bytes = std::vector<std::uint8_t>;

}  // namespace slotwright

// The largest files the program reads, and how its messages show such a size.
#pragma once

#include <cstdint>
#include <string>

namespace slotwright {

// The largest file the program reads. A toolbar library is a few kilobytes; anything this large is
// not one, and reading it would only cost memory.
inline constexpr std::uint64_t kLargestFileRead = std::uint64_t{16} << 20;

// The largest script the program reads. The script this program writes is under a kilobyte; a
// file this large is no patch script, and reading it would only cost memory.
inline constexpr std::uint64_t kLargestScriptRead = std::uint64_t{1} << 20;

// A size of whole mebibytes as the messages show it: "16 MiB".
inline std::string MebibyteText(std::uint64_t size) { return std::to_string(size >> 20) + " MiB"; }
static_assert(kLargestFileRead % (std::uint64_t{1} << 20) == 0, "shown in whole MiB");
static_assert(kLargestScriptRead % (std::uint64_t{1} << 20) == 0, "shown in whole MiB");

}  // namespace slotwright

// Paths to and from UTF-8 text, converted by the program itself rather than by the C++ library's
// locales (which would make the Windows program several times larger).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace slotwright {

// The path a UTF-8 text names.
std::filesystem::path PathFromUtf8(std::string_view utf8);

// The path as UTF-8 text, for messages and name checks.
std::string PathText(const std::filesystem::path& path);

}  // namespace slotwright

// Path texts for systems whose paths are UTF-16 (Windows) or bytes (the others).
#include "core/path_text.h"

#include <type_traits>

#include "core/unicode_text.h"

namespace slotwright {
namespace {

// Templates, so that only the branch for this system's paths is compiled into the program.
template <typename Path>
Path FromUtf8(std::string_view utf8) {
  if constexpr (std::is_same_v<typename Path::value_type, wchar_t>) {
    const std::u16string utf16 = Utf8ToUtf16(utf8);
    return Path(typename Path::string_type(utf16.begin(), utf16.end()));
  } else {
    return Path(typename Path::string_type(utf8));
  }
}

template <typename Path>
std::string TextOf(const Path& path) {
  if constexpr (std::is_same_v<typename Path::value_type, wchar_t>) {
    const auto& native = path.native();
    return Utf16ToUtf8(std::u16string(native.begin(), native.end()));
  } else {
    return path.native();
  }
}

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return FromUtf8<std::filesystem::path>(utf8);
}

std::string PathText(const std::filesystem::path& path) {
  return TextOf<std::filesystem::path>(path);
}

}  // namespace slotwright

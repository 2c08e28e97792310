// A file's path as the system spells it (UTF-16 on Windows, bytes elsewhere) with the few
// operations the program needs. The window program holds no std::filesystem::path: the C++
// library's path code brings its locales into a static executable and makes it four times larger.
// The command-line tool and the tests may pass std::filesystem::path, which converts both ways.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace slotwright {

class FilePath {
 public:
#if defined(_WIN32)
  using CharType = wchar_t;
#else
  using CharType = char;
#endif
  using StringType = std::basic_string<CharType>;

  FilePath() = default;
  FilePath(StringType native) : native_(std::move(native)) {}
  FilePath(const CharType* native) : native_(native) {}
  // From and to std::filesystem::path; templates, so that a program that never converts never
  // links the library's path code.
  template <typename Path, typename = std::enable_if_t<std::is_same_v<Path, std::filesystem::path>>>
  FilePath(const Path& path) : native_(path.native()) {}
  template <typename Path, typename = std::enable_if_t<std::is_same_v<Path, std::filesystem::path>>>
  operator Path() const {
    return Path(native_);
  }

  // The path named by a UTF-8 text.
  static FilePath FromUtf8(std::string_view utf8);

  const StringType& native() const { return native_; }
  const CharType* c_str() const { return native_.c_str(); }
  bool empty() const { return native_.empty(); }
  void clear() { native_.clear(); }

  // `name` inside this folder.
  FilePath operator/(const FilePath& name) const;
  // The folder part (empty when there is none); a root keeps its separator.
  FilePath Folder() const;
  // The part after the last separator.
  FilePath FileName() const;

  friend bool operator==(const FilePath& a, const FilePath& b) { return a.native_ == b.native_; }
  friend bool operator!=(const FilePath& a, const FilePath& b) { return !(a == b); }
  template <typename Path, typename = std::enable_if_t<std::is_same_v<Path, std::filesystem::path>>>
  friend bool operator==(const FilePath& a, const Path& b) {
    return a == FilePath(b);
  }
  template <typename Path, typename = std::enable_if_t<std::is_same_v<Path, std::filesystem::path>>>
  friend bool operator==(const Path& a, const FilePath& b) {
    return FilePath(a) == b;
  }

 private:
  StringType native_;
};

// The path as UTF-8 text, for messages and name checks.
std::string PathText(const FilePath& path);

}  // namespace slotwright

// File paths: joining, splitting and UTF-8 texts.
#include "core/file_path.h"

#include "core/text_encoding.h"

namespace slotwright {
namespace {

#if defined(_WIN32)
// Both separators are recognised when a path is split, but joining adds only the backslash.
constexpr FilePath::CharType kSeparators[] = L"\\/";
constexpr FilePath::CharType kSeparator = L'\\';
#else
constexpr FilePath::CharType kSeparators[] = "/";
constexpr FilePath::CharType kSeparator = '/';
#endif

bool IsSeparator(FilePath::CharType c) {
  for (const FilePath::CharType* s = kSeparators; *s; ++s)
    if (*s == c) return true;
  return false;
}

}  // namespace

FilePath FilePath::FromUtf8(std::string_view utf8) {
#if defined(_WIN32)
  return FilePath(Utf8ToWide(utf8));
#else
  return FilePath(StringType(utf8));
#endif
}

std::string PathText(const FilePath& path) {
#if defined(_WIN32)
  return WideToUtf8(path.native());
#else
  return path.native();
#endif
}

// An empty folder gives the name alone, so no separator is put before it. A folder that already
// ends in a separator, such as a root, gets no second one.
FilePath FilePath::operator/(const FilePath& name) const {
  if (native_.empty()) return name;
  StringType joined = native_;
  if (!IsSeparator(joined.back())) joined += kSeparator;
  joined += name.native_;
  return FilePath(std::move(joined));
}

FilePath FilePath::Folder() const {
  const std::size_t last = native_.find_last_of(kSeparators);
  if (last == StringType::npos) return FilePath();
  // "/", "C:\" and the like are folders themselves.
  const bool root = last == 0 || (last == 2 && native_[1] == ':');
  // A root keeps its separator: "/x" gives "/" (last is 0) and "C:\x" gives "C:\" (last is 2,
  // after the colon), while "a/b" gives "a".
  return FilePath(native_.substr(0, root ? last + 1 : last));
}

// Without a separator the whole path is the name; a path ending in one gives an empty name.
FilePath FilePath::FileName() const {
  const std::size_t last = native_.find_last_of(kSeparators);
  return FilePath(last == StringType::npos ? native_ : native_.substr(last + 1));
}

}  // namespace slotwright

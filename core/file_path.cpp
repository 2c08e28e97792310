// File paths: joining, splitting and UTF-8 texts.
#include "core/file_path.h"

#include "core/ascii_case.h"
#include "core/unicode_text.h"

namespace slotwright {
namespace {

#if defined(_WIN32)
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

#if defined(_WIN32)
// The drive (C:) or network share (\\server\share) an absolute Windows path starts with.
FilePath::StringType RootOf(const FilePath::StringType& path) {
  if (path.size() >= 2 && path[1] == L':') return path.substr(0, 2);
  const std::size_t server_end = path.find_first_of(kSeparators, 2);
  if (server_end == FilePath::StringType::npos) return path;
  return path.substr(0, path.find_first_of(kSeparators, server_end + 1));
}
#endif

}  // namespace

FilePath FilePath::FromUtf8(std::string_view utf8) {
#if defined(_WIN32)
  return FilePath(Utf8ToWide(utf8));
#else
  return FilePath(StringType(utf8));
#endif
}

std::string FilePath::Utf8() const {
#if defined(_WIN32)
  return WideToUtf8(native_);
#else
  return native_;
#endif
}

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
  return FilePath(native_.substr(0, root ? last + 1 : last));
}

FilePath FilePath::Absolute(const FilePath& current_folder) const {
  if (native_.empty()) return *this;
#if defined(_WIN32)
  const bool drive = native_.size() >= 2 && native_[1] == L':';
  if (drive && native_.size() >= 3 && IsSeparator(native_[2])) return *this;
  if (drive) {
    // "D:x" lies in the current folder if that is on D:, else in the root of D:.
    const FilePath rest(native_.substr(2));
    const StringType& current = current_folder.native_;
    if (current.size() >= 2 && current[1] == L':' &&
        AsciiUpper(current[0]) == AsciiUpper(native_[0]))
      return current_folder / rest;
    return FilePath(native_.substr(0, 2) + kSeparator) / rest;
  }
  if (IsSeparator(native_[0])) {
    // A network path is whole; \x lies on the current folder's drive.
    if (native_.size() >= 2 && IsSeparator(native_[1])) return *this;
    return FilePath(RootOf(current_folder.native_) + native_);
  }
#else
  if (IsSeparator(native_[0])) return *this;
#endif
  return current_folder / *this;
}

FilePath FilePath::FileName() const {
  const std::size_t last = native_.find_last_of(kSeparators);
  return FilePath(last == StringType::npos ? native_ : native_.substr(last + 1));
}

}  // namespace slotwright

// ASCII letter case, whatever the locale: only A-Z and a-z change. UID texts, INI names and the
// patch script's keyword are compared and folded this way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace slotwright {

// `c` with an ASCII capital letter made small; any other character as it is.
template <typename Char>
constexpr Char AsciiLower(Char c) {
  return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// `c` with an ASCII small letter made capital; any other character as it is.
template <typename Char>
constexpr Char AsciiUpper(Char c) {
  return c >= Char('a') && c <= Char('z') ? static_cast<Char>(c - Char('a') + Char('A')) : c;
}

// `text` with its ASCII letters small.
inline std::string AsciiLowerCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = AsciiLower(c);
  return folded;
}

// `text` with its ASCII letters capital.
inline std::string AsciiUpperCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = AsciiUpper(c);
  return folded;
}

// Whether `a` and `b` are equal but for the case of ASCII letters.
inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

}  // namespace slotwright

// Reading and writing INI files by the rules of the Windows profile functions.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ansi_code_page.h"
#include "core/bytes.h"
#include "core/text_encoding.h"

namespace slotwright {

// An INI file read in one pass. Section and key names match without regard to the case of ASCII
// letters; the first section of a name wins, and within it the first key; values are trimmed of
// blanks and tabs, lose one pair of enclosing quotes and are cut at 2047 characters.
class IniProfile {
 public:
  // Decodes and indexes a file's bytes; a file in none of the Unicode encodings is read in `ansi`.
  static IniProfile Parse(const Bytes& file, const AnsiCodePage& ansi);

  // The value as UTF-8, or nothing when the section or key is missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  // The value, or `fallback` when the section or key is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;

  TextEncoding encoding() const;

  // Implementation detail, declared in ini_profile.cpp.
  struct Data;

 private:
  std::shared_ptr<const Data> data_;
};

// The file's new bytes with `key` of `section` set to `value` (UTF-8, one line): an existing key's
// line is rewritten, a missing key goes after the last line of its section, a missing section at
// the end of the file. Every other byte, the encoding and the line-break style are kept; an empty
// file becomes UTF-8 without a byte-order mark, with CR LF line breaks. A file in none of the
// Unicode encodings is read and written in `ansi`.
Bytes SetProfileValue(const Bytes& file, std::string_view section, std::string_view key,
                      std::string_view value, const AnsiCodePage& ansi);

}  // namespace slotwright

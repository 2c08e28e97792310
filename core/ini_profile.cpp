// INI files as the Windows profile functions see them: encodings, lines, the section index and
// the writer that changes one key and keeps every other byte.
#include "core/ini_profile.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/unicode_text.h"

namespace slotwright {
namespace {

// The profile reader's buffer holds 2048 UTF-16 code units including the terminator.
constexpr std::size_t kMaxValueUnits = 2047;

// Windows-1251 from 0x80 up. 0x98 is undefined in the code page; it maps to U+0098 so that
// reading and writing an ANSI file never loses a byte.
constexpr char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  //
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  //
};

const std::uint8_t* BytesOf(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

// ---- Encodings ---------------------------------------------------------------------------------

bool StartsWith(const Bytes& file, std::initializer_list<std::uint8_t> mark) {
  if (file.size() < mark.size()) return false;
  std::size_t i = 0;
  for (std::uint8_t byte : mark)
    if (file[i++] != byte) return false;
  return true;
}

bool IsValidUtf8(const Bytes& file) {
  std::size_t pos = 0;
  char32_t cp;
  while (pos < file.size())
    if (!NextCodePoint(file.data(), file.size(), pos, cp)) return false;
  return true;
}

TextEncoding DetectEncoding(const Bytes& file) {
  if (StartsWith(file, {0xFF, 0xFE})) return TextEncoding::kUtf16LE;
  if (StartsWith(file, {0xEF, 0xBB, 0xBF})) return TextEncoding::kUtf8Bom;
  return IsValidUtf8(file) ? TextEncoding::kUtf8 : TextEncoding::kAnsi;
}

std::size_t ByteOrderMarkSize(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf16LE:
      return 2;
    case TextEncoding::kUtf8Bom:
      return 3;
    default:
      return 0;
  }
}

std::size_t UnitSize(TextEncoding encoding) { return encoding == TextEncoding::kUtf16LE ? 2 : 1; }

char16_t UnitAt(const Bytes& file, std::size_t pos, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf16LE)
    return static_cast<char16_t>(file[pos] | (file[pos + 1] << 8));
  return file[pos];
}

// The bytes [begin, end) of the file as UTF-8.
std::string DecodeText(const Bytes& file, std::size_t begin, std::size_t end,
                       TextEncoding encoding) {
  std::string text;
  text.reserve(end - begin);
  switch (encoding) {
    case TextEncoding::kUtf16LE:
      for (std::size_t pos = begin; pos + 1 < end; pos += 2) {
        char32_t cp = UnitAt(file, pos, encoding);
        if (cp >= 0xD800 && cp <= 0xDBFF && pos + 3 < end) {
          const char16_t low = UnitAt(file, pos + 2, encoding);
          if (low >= 0xDC00 && low <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            pos += 2;
          }
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacementCharacter;
        AppendUtf8(text, cp);
      }
      break;
    case TextEncoding::kUtf8Bom:
    case TextEncoding::kUtf8:
      for (std::size_t pos = begin; pos < end;) {
        char32_t cp;
        NextCodePoint(file.data(), end, pos, cp);
        AppendUtf8(text, cp);
      }
      break;
    case TextEncoding::kAnsi:
      for (std::size_t pos = begin; pos < end; ++pos) {
        const std::uint8_t byte = file[pos];
        AppendUtf8(text, byte < 0x80 ? char32_t{byte} : char32_t{kCp1251High[byte - 0x80]});
      }
      break;
  }
  return text;
}

// UTF-8 text as bytes of `encoding`; characters Windows-1251 lacks become "?", as the system's
// conversion would make them.
Bytes EncodeText(std::string_view text, TextEncoding encoding) {
  Bytes bytes;
  bytes.reserve(text.size() * UnitSize(encoding));
  auto append_unit = [&](char16_t unit) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  };
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t cp;
    NextCodePoint(BytesOf(text), text.size(), pos, cp);
    switch (encoding) {
      case TextEncoding::kUtf16LE:
        if (cp >= 0x10000) {
          append_unit(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
          append_unit(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
          append_unit(static_cast<char16_t>(cp));
        }
        break;
      case TextEncoding::kUtf8Bom:
      case TextEncoding::kUtf8: {
        std::string utf8;
        AppendUtf8(utf8, cp);
        bytes.insert(bytes.end(), utf8.begin(), utf8.end());
        break;
      }
      case TextEncoding::kAnsi: {
        std::uint8_t byte = '?';
        if (cp < 0x80) {
          byte = static_cast<std::uint8_t>(cp);
        } else {
          for (std::size_t i = 0; i < 128; ++i)
            if (kCp1251High[i] == cp) byte = static_cast<std::uint8_t>(0x80 + i);
        }
        bytes.push_back(byte);
        break;
      }
    }
  }
  return bytes;
}

// ---- Lines -------------------------------------------------------------------------------------

enum class LineBreak { kNone, kCrLf, kLf, kCr };

const char* LineBreakText(LineBreak line_break) {
  switch (line_break) {
    case LineBreak::kLf:
      return "\n";
    case LineBreak::kCr:
      return "\r";
    default:
      return "\r\n";
  }
}

// One line of the file by byte offsets: its text [begin, end), its line break [end, next).
struct RawLine {
  std::size_t begin;
  std::size_t end;
  std::size_t next;
  LineBreak line_break;
};

// Splits after the byte-order mark at CR LF, LF or CR. A stray last byte of a UTF-16 file belongs
// to no line.
std::vector<RawLine> SplitLines(const Bytes& file, TextEncoding encoding) {
  const std::size_t unit = UnitSize(encoding);
  const std::size_t limit = file.size() - (file.size() - ByteOrderMarkSize(encoding)) % unit;
  std::vector<RawLine> lines;
  std::size_t begin = ByteOrderMarkSize(encoding);
  std::size_t pos = begin;
  while (pos < limit) {
    const char16_t c = UnitAt(file, pos, encoding);
    if (c != '\r' && c != '\n') {
      pos += unit;
      continue;
    }
    LineBreak line_break = c == '\n' ? LineBreak::kLf : LineBreak::kCr;
    std::size_t next = pos + unit;
    if (c == '\r' && next < limit && UnitAt(file, next, encoding) == '\n') {
      line_break = LineBreak::kCrLf;
      next += unit;
    }
    lines.push_back({begin, pos, next, line_break});
    begin = pos = next;
  }
  if (begin < limit) lines.push_back({begin, limit, limit, LineBreak::kNone});
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A name as the index holds it: trimmed, ASCII letters in lower case.
std::string NameKey(std::string_view name) {
  std::string key(Trim(name));
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

enum class LineKind { kBlank, kComment, kSection, kKey, kOther };

// What one decoded line says. A line starting with ";" is a comment; "#" has no meaning of its
// own. A "[" line needs a "]" (the last one closes the name) to open a section; a line with "="
// is a key; anything else is kept but means nothing.
struct ParsedLine {
  LineKind kind = LineKind::kBlank;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed, quotes kept
};

ParsedLine ParseLine(std::string_view text) {
  ParsedLine line;
  text = Trim(text);
  if (text.empty()) return line;
  if (text.front() == ';') {
    line.kind = LineKind::kComment;
    return line;
  }
  if (text.front() == '[') {
    const std::size_t close = text.rfind(']');
    if (close != std::string_view::npos) {
      line.kind = LineKind::kSection;
      line.name = Trim(text.substr(1, close - 1));
      return line;
    }
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    line.kind = LineKind::kOther;
    return line;
  }
  line.kind = LineKind::kKey;
  line.name = Trim(text.substr(0, equals));
  line.value = Trim(text.substr(equals + 1));
  return line;
}

// A value as the reader returns it. A NUL ends it, as it ends the C string the profile functions
// hand over (elsewhere NUL is an ordinary character, so a file holding one reads safely); a value
// wholly in one kind of quotes loses them; then it is cut at 2047 UTF-16 code units, never inside
// a character.
std::string ReaderValue(std::string_view raw) {
  raw = Trim(raw.substr(0, raw.find('\0')));
  if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front())
    raw = raw.substr(1, raw.size() - 2);
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < raw.size();) {
    const std::size_t start = pos;
    char32_t cp;
    NextCodePoint(BytesOf(raw), raw.size(), pos, cp);
    units += cp >= 0x10000 ? 2 : 1;
    if (units > kMaxValueUnits) return std::string(raw.substr(0, start));
  }
  return std::string(raw);
}

}  // namespace

// ---- Reader ------------------------------------------------------------------------------------

struct IniProfile::Data {
  TextEncoding encoding = TextEncoding::kUtf8;
  // Section name key -> key name key -> value as returned.
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections;
};

IniProfile IniProfile::Parse(const Bytes& file) {
  auto data = std::make_shared<Data>();
  data->encoding = DetectEncoding(file);
  // Lines before the first section belong to none and cannot be looked up.
  std::unordered_map<std::string, std::string>* current = nullptr;
  for (const RawLine& raw : SplitLines(file, data->encoding)) {
    const std::string text = DecodeText(file, raw.begin, raw.end, data->encoding);
    const ParsedLine line = ParseLine(text);
    if (line.kind == LineKind::kSection) {
      // A later section of a name already seen is ignored with all its keys.
      auto [section, added] = data->sections.try_emplace(NameKey(line.name));
      current = added ? &section->second : nullptr;
    } else if (line.kind == LineKind::kKey && current) {
      current->try_emplace(NameKey(line.name), ReaderValue(line.value));
    }
  }
  IniProfile profile;
  profile.data_ = std::move(data);
  return profile;
}

std::optional<std::string> IniProfile::Value(std::string_view section, std::string_view key) const {
  if (!data_) return std::nullopt;
  const auto found_section = data_->sections.find(NameKey(section));
  if (found_section == data_->sections.end()) return std::nullopt;
  const auto found_key = found_section->second.find(NameKey(key));
  if (found_key == found_section->second.end()) return std::nullopt;
  return found_key->second;
}

std::string IniProfile::ReadString(std::string_view section, std::string_view key,
                                   std::string_view fallback) const {
  std::optional<std::string> value = Value(section, key);
  return value ? std::move(*value) : std::string(fallback);
}

TextEncoding IniProfile::encoding() const { return data_ ? data_->encoding : TextEncoding::kUtf8; }

// ---- Writer ------------------------------------------------------------------------------------

Bytes SetProfileValue(const Bytes& file, std::string_view section, std::string_view key,
                      std::string_view value) {
  const std::string assignment_of_new_key = std::string(key) + "=" + std::string(value);
  if (file.empty()) {
    const std::string text = "[" + std::string(section) + "]\r\n" + assignment_of_new_key + "\r\n";
    return Bytes(text.begin(), text.end());
  }

  const TextEncoding encoding = DetectEncoding(file);
  const std::vector<RawLine> lines = SplitLines(file, encoding);
  const std::string section_key = NameKey(section);
  const std::string key_key = NameKey(key);

  LineBreak file_line_break = LineBreak::kCrLf;
  for (const RawLine& line : lines) {
    if (line.line_break != LineBreak::kNone) {
      file_line_break = line.line_break;
      break;
    }
  }
  const std::string line_break = LineBreakText(file_line_break);

  // Only the first section of the name counts, as for the reader.
  enum { kBefore, kInside, kAfter } state = kBefore;
  std::size_t last_filled_line = 0;  // the section's last non-blank line, its header at least
  for (std::size_t i = 0; i < lines.size() && state != kAfter; ++i) {
    const std::string text = DecodeText(file, lines[i].begin, lines[i].end, encoding);
    const ParsedLine line = ParseLine(text);
    if (line.kind == LineKind::kSection) {
      if (state == kInside) {
        state = kAfter;
      } else if (NameKey(line.name) == section_key) {
        state = kInside;
        last_filled_line = i;
      }
      continue;
    }
    if (state != kInside) continue;
    if (line.kind != LineKind::kBlank) last_filled_line = i;
    if (line.kind != LineKind::kKey || NameKey(line.name) != key_key) continue;

    // The key exists: its line is rewritten with the name as the file spells it.
    if (line.value == value) return file;
    const Bytes replacement =
        EncodeText(std::string(line.name) + "=" + std::string(value), encoding);
    Bytes result(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(lines[i].begin));
    result.insert(result.end(), replacement.begin(), replacement.end());
    result.insert(result.end(), file.begin() + static_cast<std::ptrdiff_t>(lines[i].end),
                  file.end());
    return result;
  }

  std::size_t insert_at;
  std::string inserted;
  if (state != kBefore) {
    // A new key goes after the section's last non-blank line.
    const RawLine& after = lines[last_filled_line];
    insert_at = after.next;
    inserted = after.line_break == LineBreak::kNone ? line_break + assignment_of_new_key
                                                    : assignment_of_new_key + line_break;
  } else {
    // A new section goes at the end of the file.
    insert_at = lines.empty() ? ByteOrderMarkSize(encoding) : lines.back().next;
    if (!lines.empty() && lines.back().line_break == LineBreak::kNone) inserted = line_break;
    inserted += "[" + std::string(section) + "]" + line_break + assignment_of_new_key + line_break;
  }
  const Bytes encoded = EncodeText(inserted, encoding);
  Bytes result(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(insert_at));
  result.insert(result.end(), encoded.begin(), encoded.end());
  result.insert(result.end(), file.begin() + static_cast<std::ptrdiff_t>(insert_at), file.end());
  return result;
}

}  // namespace slotwright

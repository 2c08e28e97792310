// INI files as the Windows profile functions see them: lines in any of the text encodings, the
// section index and the writer that changes one key and keeps every other byte.
#include "core/ini_profile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ascii_case.h"
#include "core/text_encoding.h"

namespace slotwright {
namespace {

// The profile reader's buffer holds 2048 UTF-16 code units including the terminator.
constexpr std::size_t kMaxValueUnits = 2047;

const std::uint8_t* BytesOf(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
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
  const std::size_t unit = CodeUnitSize(encoding);
  const std::size_t limit = file.size() - (file.size() - ByteOrderMarkSize(encoding)) % unit;
  std::vector<RawLine> lines;
  std::size_t begin = ByteOrderMarkSize(encoding);
  std::size_t pos = begin;
  while (pos < limit) {
    const char16_t c = CodeUnitAt(file, pos, encoding);
    if (c != '\r' && c != '\n') {
      pos += unit;
      continue;
    }
    LineBreak line_break = c == '\n' ? LineBreak::kLf : LineBreak::kCr;
    std::size_t next = pos + unit;
    if (c == '\r' && next < limit && CodeUnitAt(file, next, encoding) == '\n') {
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
std::string NameKey(std::string_view name) { return AsciiLowerCase(Trim(name)); }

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
  struct Key {
    std::string name;   // name key
    std::string value;  // as returned
  };
  // A section's keys, as a run of `keys`.
  struct Run {
    std::size_t begin;
    std::size_t end;
  };
  TextEncoding encoding = TextEncoding::kUtf8;
  // The keys of every section taken, in file order; a name repeated within a section is kept but
  // never found, as the first of the name comes first. One vector rather than a table per section:
  // a catalogue has a thousand sections of two keys, and under Wine each allocation counts.
  std::vector<Key> keys;
  // Section name key -> its run of keys.
  std::unordered_map<std::string, Run> sections;
};

IniProfile IniProfile::Parse(const Bytes& file, const AnsiCodePage& ansi) {
  auto data = std::make_shared<Data>();
  data->encoding = DetectEncoding(file);
  const std::vector<RawLine> lines = SplitLines(file, data->encoding);
  data->keys.reserve(lines.size());
  // Lines before the first section belong to none and cannot be looked up.
  Data::Run* current = nullptr;
  for (const RawLine& raw : lines) {
    const std::string text = DecodeText(file, raw.begin, raw.end, data->encoding, ansi);
    const ParsedLine line = ParseLine(text);
    if (line.kind == LineKind::kSection) {
      // A later section of a name already seen is ignored with all its keys.
      const std::size_t next_key = data->keys.size();
      auto [section, added] =
          data->sections.try_emplace(NameKey(line.name), Data::Run{next_key, next_key});
      current = added ? &section->second : nullptr;
    } else if (line.kind == LineKind::kKey && current) {
      data->keys.push_back({NameKey(line.name), ReaderValue(line.value)});
      current->end = data->keys.size();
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
  const std::string key_key = NameKey(key);
  for (std::size_t i = found_section->second.begin; i < found_section->second.end; ++i)
    if (data_->keys[i].name == key_key) return data_->keys[i].value;
  return std::nullopt;
}

std::string IniProfile::ReadString(std::string_view section, std::string_view key,
                                   std::string_view fallback) const {
  std::optional<std::string> value = Value(section, key);
  return value ? std::move(*value) : std::string(fallback);
}

TextEncoding IniProfile::encoding() const { return data_ ? data_->encoding : TextEncoding::kUtf8; }

// ---- Writer ------------------------------------------------------------------------------------

Bytes SetProfileValue(const Bytes& file, std::string_view section, std::string_view key,
                      std::string_view value, const AnsiCodePage& ansi) {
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
    const std::string text = DecodeText(file, lines[i].begin, lines[i].end, encoding, ansi);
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
        EncodeText(std::string(line.name) + "=" + std::string(value), encoding, ansi);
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
  const Bytes encoded = EncodeText(inserted, encoding, ansi);
  Bytes result(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(insert_at));
  result.insert(result.end(), encoded.begin(), encoded.end());
  result.insert(result.end(), file.begin() + static_cast<std::ptrdiff_t>(insert_at), file.end());
  return result;
}

}  // namespace slotwright

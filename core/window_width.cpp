// The remembered window width: reading it as the settings reader's integer and storing it back.
#include "core/window_width.h"

#include <cstdint>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/hex_text.h"
#include "core/ini_profile.h"
#include "core/safe_save.h"

namespace slotwright {
namespace {

constexpr std::string_view kSection = "Window";
constexpr std::string_view kKey = "Width";

// The integer conversion: an optional sign, then decimal digits or "$" and hex digits. Hex is a
// 32-bit pattern ($FFFFFFFF is -1); decimal must lie within the 32-bit signed range.
std::optional<std::int32_t> ConvertInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (!text.empty() && text.front() == '$') {
    const std::optional<std::uint32_t> pattern = ParseHexWord(text.substr(1));
    if (!pattern) return std::nullopt;
    const std::uint32_t value = negative ? 0u - *pattern : *pattern;
    return static_cast<std::int32_t>(value);
  }
  if (text.empty()) return std::nullopt;
  const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                      : std::int64_t{std::numeric_limits<std::int32_t>::max()};
  std::int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

int ParseWidthText(std::optional<std::string_view> text) {
  if (!text) return kDefaultWindowWidth;
  std::string converted(*text);
  if (converted.size() >= 3 && converted[0] == '0' && (converted[1] == 'x' || converted[1] == 'X'))
    converted.replace(0, 2, "$");
  return ConvertInteger(converted).value_or(kDefaultWindowWidth);
}

int ReadWindowWidth(FileSystem& files, const FilePath& cfg_ini, const AnsiCodePage& ansi) {
  // The first run has no file.
  const std::optional<Bytes> content = ReadFileIfPresent(files, cfg_ini);
  if (!content) return kDefaultWindowWidth;
  const std::optional<std::string> text = IniProfile::Parse(*content, ansi).Value(kSection, kKey);
  return text ? ParseWidthText(std::string_view(*text)) : kDefaultWindowWidth;
}

void WriteWindowWidth(FileSystem& files, const FilePath& cfg_ini, int width,
                      const AnsiCodePage& ansi) {
  try {
    // A missing file is created; an existing one must be writable in place (a read-only cfg.ini
    // stays as it is), and anything else at the path that cannot be read is a failure.
    const bool exists = files.IsRegularFile(cfg_ini);
    if (exists) files.ProbeWritable(cfg_ini);
    const Bytes old_content = exists ? files.ReadWholeFile(cfg_ini) : Bytes{};
    SaveReplacing(files, cfg_ini,
                  SetProfileValue(old_content, kSection, kKey, std::to_string(width), ansi));
  } catch (const FileError&) {
    throw IniWriteError(cfg_ini);
  }
}

}  // namespace slotwright

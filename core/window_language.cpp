// Choosing the window's language from the setting and the system's, by the language records.
#include "core/window_language.h"

#include "core/ascii_case.h"
#include "core/ini_profile.h"

namespace slotwright {
namespace {

// Every language has its record, at its own index, with a code in lower case and a primary
// language number no other record has: a record left out leaves an empty one in its place.
constexpr bool EveryLanguageHasItsRecord() {
  for (std::size_t i = 0; i < kWindowLanguages.size(); ++i) {
    const WindowLanguageRecord& record = kWindowLanguages[i];
    if (IndexOf(record.language) != i || record.code.empty() || record.primary_language == 0)
      return false;
    for (const char c : record.code)
      if (c < 'a' || c > 'z') return false;
    for (std::size_t j = 0; j < i; ++j) {
      if (kWindowLanguages[j].code == record.code ||
          kWindowLanguages[j].primary_language == record.primary_language)
        return false;
    }
  }
  return true;
}
static_assert(EveryLanguageHasItsRecord(),
              "each WindowLanguage needs its record in kWindowLanguages, in the enum's order");

}  // namespace

WindowLanguage ChooseWindowLanguage(std::optional<std::string_view> setting,
                                    unsigned system_language_id) {
  if (setting) {
    const std::string chosen = AsciiLowerCase(*setting);
    for (const WindowLanguageRecord& record : kWindowLanguages)
      if (chosen == record.code) return record.language;
  }
  const unsigned primary_language = system_language_id & 0x3FF;
  for (const WindowLanguageRecord& record : kWindowLanguages)
    if (primary_language == record.primary_language) return record.language;
  return kFallbackWindowLanguage;
}

std::optional<std::string> ReadLanguageSetting(FileSystem& files, const FilePath& cfg_ini,
                                               const AnsiCodePage& ansi) {
  const std::optional<Bytes> content = ReadFileIfPresent(files, cfg_ini);
  if (!content) return std::nullopt;
  return IniProfile::Parse(*content, ansi).Value("Window", "Language");
}

}  // namespace slotwright

// Choosing the window's language from the setting and the system's.
#include "core/window_language.h"

#include "core/ascii_case.h"
#include "core/ini_profile.h"

namespace slotwright {

WindowLanguage ChooseWindowLanguage(std::optional<std::string_view> setting,
                                    unsigned system_language_id) {
  if (setting) {
    const std::string chosen = AsciiLowerCase(*setting);
    if (chosen == "ru") return WindowLanguage::kRussian;
    if (chosen == "en") return WindowLanguage::kEnglish;
  }
  const unsigned primary_language = system_language_id & 0x3FF;
  return primary_language == kRussianPrimaryLanguage ? WindowLanguage::kRussian
                                                     : WindowLanguage::kEnglish;
}

std::optional<std::string> ReadLanguageSetting(FileSystem& files, const FilePath& cfg_ini,
                                               const AnsiCodePage& ansi) {
  const std::optional<Bytes> content = ReadFileIfPresent(files, cfg_ini);
  if (!content) return std::nullopt;
  return IniProfile::Parse(*content, ansi).Value("Window", "Language");
}

}  // namespace slotwright

// The languages the window speaks, one record each, and the choice among them: the setting in
// cfg.ini (section Window, key Language) when it names one, else the language of the system's
// user interface.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/ansi_code_page.h"
#include "core/file_path.h"
#include "core/file_system.h"

namespace slotwright {

// A language the window speaks. kCount stays last: the records below, the window's text tables
// and the About window's layouts are arrays of that size, each record in this order.
enum class WindowLanguage { kRussian, kEnglish, kCount };

inline constexpr std::size_t kWindowLanguageCount =
    static_cast<std::size_t>(WindowLanguage::kCount);

// The window languages as array indices, each once, in the order of the enum.
inline constexpr std::size_t IndexOf(WindowLanguage language) {
  return static_cast<std::size_t>(language);
}

struct WindowLanguageRecord {
  WindowLanguage language;
  std::string_view code;      // the Language value in cfg.ini that chooses it, in lower case
  unsigned primary_language;  // the system's primary language number (the low ten bits of an id)
};

// One record per window language. A language added to the enum without its record here fails
// the build (the check in window_language.cpp).
inline constexpr std::array<WindowLanguageRecord, kWindowLanguageCount> kWindowLanguages{{
    {WindowLanguage::kRussian, "ru", 0x19},
    {WindowLanguage::kEnglish, "en", 0x09},
}};

// The language of a system whose language has no record here.
inline constexpr WindowLanguage kFallbackWindowLanguage = WindowLanguage::kEnglish;

// A language's code (`code` of a record, in either letter case) chooses that language; anything
// else, or no setting, leaves the choice to the system's user-interface language, a full language
// id (its region in the bits above the primary language): the language of the record with that
// primary language, of any region, else kFallbackWindowLanguage.
WindowLanguage ChooseWindowLanguage(std::optional<std::string_view> setting,
                                    unsigned system_language_id);

// The Language value stored in `cfg_ini`; nothing when the file, section or key is missing. The
// program only reads it, never writes it.
std::optional<std::string> ReadLanguageSetting(FileSystem& files, const FilePath& cfg_ini,
                                               const AnsiCodePage& ansi = SystemAnsiCodePage());

}  // namespace slotwright

// The language of the window: the setting in cfg.ini (section Window, key Language) when it names
// one, else the language of the system's user interface.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ansi_code_page.h"
#include "core/file_path.h"
#include "core/file_system.h"

namespace slotwright {

enum class WindowLanguage { kRussian, kEnglish };

// The primary language number the system gives Russian (the low ten bits of a language id).
inline constexpr unsigned kRussianPrimaryLanguage = 0x19;

// "ru" or "en" (in either letter case) chooses that language; anything else, or no setting, leaves
// the choice to the system's user-interface language, a full language id (its region in the
// bits above the primary language): Russian of any region gives Russian, any other English.
WindowLanguage ChooseWindowLanguage(std::optional<std::string_view> setting,
                                    unsigned system_language_id);

// The Language value stored in `cfg_ini`; nothing when the file, section or key is missing. The
// program only reads it, never writes it.
std::optional<std::string> ReadLanguageSetting(FileSystem& files, const FilePath& cfg_ini,
                                               const AnsiCodePage& ansi = SystemAnsiCodePage());

}  // namespace slotwright

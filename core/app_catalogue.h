// The application catalogue (list.ini): names for the pickers and their UID texts.
#pragma once

#include <string>
#include <vector>

#include "core/ansi_code_page.h"
#include "core/file_path.h"
#include "core/file_system.h"
#include "core/ini_profile.h"
#include "core/window_language.h"

namespace slotwright {

inline constexpr int kCatalogueMaxEntries = 1000;

struct CatalogueEntry {
  std::string name;       // shown in the pickers where no name of the window's language is given
  std::string uid;        // the UID text, upper-cased
  std::string name_en{};  // Name_en: shown in the English window; empty when not given
  std::string name_ru{};  // Name_ru: shown in the Russian window; empty when not given
};

// The name the pickers of a window in `language` show for `entry`: its name in that language, else
// its Name.
const std::string& DisplayName(const CatalogueEntry& entry, WindowLanguage language);

// Sections "1", "2", ... up to "1000": Name (default "Name"), UID (default "UID") and the names in
// the window's languages, Name_en and Name_ru. Reading stops at the first section whose Name reads
// "Name".
std::vector<CatalogueEntry> LoadAppList(const IniProfile& list);

// The catalogue of the file at `list_ini`; a missing or unreadable file gives an empty one, as the
// pickers need it. A file in none of the Unicode encodings is read in `ansi`.
std::vector<CatalogueEntry> LoadAppList(FileSystem& files, const FilePath& list_ini,
                                        const AnsiCodePage& ansi = SystemAnsiCodePage());

// As LoadAppList, but a file that cannot be read is an error: throws FileOpenError when it cannot
// be opened (missing, a folder) and FileReadError when reading it fails.
std::vector<CatalogueEntry> ReadAppList(FileSystem& files, const FilePath& list_ini,
                                        const AnsiCodePage& ansi = SystemAnsiCodePage());

}  // namespace slotwright

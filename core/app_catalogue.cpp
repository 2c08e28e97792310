// The application catalogue read from list.ini in one pass.
#include "core/app_catalogue.h"

#include <optional>
#include <string>

#include "core/ascii_case.h"

namespace slotwright {

const std::string& DisplayName(const CatalogueEntry& entry, WindowLanguage language) {
  const std::string* local = nullptr;
  switch (language) {
    case WindowLanguage::kRussian:
      local = &entry.name_ru;
      break;
    case WindowLanguage::kEnglish:
      local = &entry.name_en;
      break;
    case WindowLanguage::kCount:
      break;
  }
  // An empty name would leave a blank line in the list.
  return local && !local->empty() ? *local : entry.name;
}

std::vector<CatalogueEntry> LoadAppList(const IniProfile& list) {
  std::vector<CatalogueEntry> entries;
  for (int i = 1; i <= kCatalogueMaxEntries; ++i) {
    const std::string section = std::to_string(i);
    // A missing section and one whose Name reads "Name" both end the catalogue.
    std::string name = list.ReadString(section, "Name", "Name");
    if (name == "Name") break;
    entries.push_back({std::move(name), AsciiUpperCase(list.ReadString(section, "UID", "UID")),
                       list.ReadString(section, "Name_en", ""),
                       list.ReadString(section, "Name_ru", "")});
  }
  return entries;
}

std::vector<CatalogueEntry> LoadAppList(FileSystem& files, const FilePath& list_ini,
                                        const AnsiCodePage& ansi) {
  // No catalogue is no error: the UIDs can still be typed.
  const std::optional<Bytes> content = ReadFileIfPresent(files, list_ini);
  if (!content) return {};
  return LoadAppList(IniProfile::Parse(*content, ansi));
}

}  // namespace slotwright

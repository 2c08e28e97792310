// The application catalogue read from list.ini in one pass.
#include "core/app_catalogue.h"

#include <string>

#include "core/errors.h"

namespace slotwright {
namespace {

// Only ASCII letters: the UID texts are hexadecimal.
std::string UpperCaseAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

std::vector<CatalogueEntry> LoadAppList(const IniProfile& list) {
  std::vector<CatalogueEntry> entries;
  for (int i = 1; i <= kCatalogueMaxEntries; ++i) {
    const std::string section = std::to_string(i);
    // A missing section and one whose Name reads "Name" both end the catalogue.
    std::string name = list.ReadString(section, "Name", "Name");
    if (name == "Name") break;
    entries.push_back({std::move(name), UpperCaseAscii(list.ReadString(section, "UID", "UID"))});
  }
  return entries;
}

std::vector<CatalogueEntry> LoadAppList(FileSystem& files, const FilePath& list_ini,
                                        const AnsiCodePage& ansi) {
  // The usual case of no file is answered without an error being raised and caught.
  if (!files.IsRegularFile(list_ini)) return {};
  Bytes content;
  try {
    content = files.ReadWholeFile(list_ini);
  } catch (const FileError&) {
    // No catalogue is no error: the UIDs can still be typed.
    return {};
  }
  return LoadAppList(IniProfile::Parse(content, ansi));
}

}  // namespace slotwright

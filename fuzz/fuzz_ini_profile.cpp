// Fuzzes the INI reader and writer on arbitrary bytes: list.ini as the catalogue, cfg.ini's width.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/app_catalogue.h"
#include "core/ini_profile.h"
#include "core/window_width.h"

using namespace slotwright;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes file(data, data + size);
  const IniProfile profile = IniProfile::Parse(file, Windows1251());
  const std::vector<CatalogueEntry> catalogue = LoadAppList(profile);
  if (catalogue.size() > static_cast<std::size_t>(kCatalogueMaxEntries)) std::abort();
  ParseWidthText(profile.Value("Window", "Width"));
  ParseWidthText(std::string_view(reinterpret_cast<const char*>(data), size));

  // Writing the width keeps the file readable, and the width written is the width read back.
  const Bytes written = SetProfileValue(file, "Window", "Width", "612", Windows1251());
  if (IniProfile::Parse(written, Windows1251()).Value("Window", "Width") !=
      std::optional<std::string>("612"))
    std::abort();
  return 0;
}

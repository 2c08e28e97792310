// slotwright-cli catalogue: the catalogue as the pickers hold it.
#include "app/cli/cli_commands.h"
#include "core/app_catalogue.h"

namespace slotwright::cli {

void ListCatalogue(const std::filesystem::path& list_ini, std::ostream& out) {
  const std::vector<CatalogueEntry> entries = ReadAppList(SystemFileSystem(), list_ini);
  for (std::size_t i = 0; i < entries.size(); ++i)
    out << i + 1 << '\t' << entries[i].uid << '\t' << entries[i].name << '\n';
}

}  // namespace slotwright::cli

// slotwright-cli catalogue: the catalogue as the pickers hold it.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_commands.h"
#include "core/app_catalogue.h"
#include "core/file_names.h"
#include "platform/program_folder.h"

namespace slotwright::cli {
namespace {

class CatalogueCommand : public Command {
 public:
  explicit CatalogueCommand(CLI::App& app)
      : Command(app, "catalogue", "Print the application catalogue, one entry a line.") {
    list_ini_given_ =
        Subcommand()
            .add_option("LIST_INI", list_ini_,
                        "the catalogue file (default: " + std::string(kCatalogueFileName) +
                            " beside the program)")
            ->type_name("FILE");
  }

  // Prints one entry a line: number, tab, UID text, tab, name. A file that cannot be read is an
  // error here, unlike in the window.
  ExitStatus Run(std::ostream& out, std::ostream&) override {
    const std::filesystem::path list_ini =
        *list_ini_given_ ? PathArgument(list_ini_)
                         : std::filesystem::path(ProgramFolder()) / kCatalogueFileName;
    const std::vector<CatalogueEntry> entries = ReadAppList(SystemFileSystem(), list_ini);
    for (std::size_t i = 0; i < entries.size(); ++i)
      out << i + 1 << '\t' << entries[i].uid << '\t' << entries[i].name << '\n';
    return ExitStatus::kSuccess;
  }

 private:
  std::string list_ini_;
  CLI::Option* list_ini_given_ = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakeCatalogueCommand(CLI::App& app) {
  return std::make_unique<CatalogueCommand>(app);
}

}  // namespace slotwright::cli

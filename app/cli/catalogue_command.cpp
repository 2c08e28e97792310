// slotwright-cli catalogue: the catalogue as the pickers hold it.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_commands.h"
#include "app/cli/printed_words.h"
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
    Subcommand().add_flag("--json", json_,
                          "print one JSON object: every entry with every name it has");
  }

  // Prints one entry a line: number, tab, UID text, tab, name; or one JSON object. A file that
  // cannot be read is an error here, unlike in the window.
  ExitStatus Run(std::ostream& out, std::ostream&) override {
    const std::filesystem::path list_ini =
        *list_ini_given_ ? PathArgument(list_ini_)
                         : std::filesystem::path(ProgramFolder()) / kCatalogueFileName;
    const std::vector<CatalogueEntry> entries = ReadAppList(SystemFileSystem(), list_ini);
    if (json_) {
      PrintJson(entries, out);
      return ExitStatus::kSuccess;
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
      out << i + 1 << '\t' << entries[i].uid << '\t' << entries[i].name << '\n';
    return ExitStatus::kSuccess;
  }

 private:
  // Every entry with its number, UID text, Name and the names given in the window's languages.
  static void PrintJson(const std::vector<CatalogueEntry>& entries, std::ostream& out) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const CatalogueEntry& entry = entries[i];
      nlohmann::ordered_json names = nlohmann::ordered_json::object();
      if (!entry.name_en.empty()) names["en"] = entry.name_en;
      if (!entry.name_ru.empty()) names["ru"] = entry.name_ru;
      list.push_back(
          {{"number", i + 1}, {"uid", entry.uid}, {"name", entry.name}, {"names", names}});
    }
    out << JsonText(nlohmann::ordered_json{{"entries", list}}) << '\n';
  }

  std::string list_ini_;
  CLI::Option* list_ini_given_ = nullptr;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeCatalogueCommand(CLI::App& app) {
  return std::make_unique<CatalogueCommand>(app);
}

}  // namespace slotwright::cli

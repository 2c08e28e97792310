// Reading slotwright-cli's arguments and running the command they name.
#include "app/cli/run_cli.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/cli_commands.h"
#include "core/errors.h"
#include "core/file_names.h"
#include "core/file_path.h"
#include "core/library_load.h"
#include "core/patch_script.h"
#include "platform/absolute_path.h"
#include "platform/program_folder.h"
#include "slotwright_version.h"

namespace slotwright {
namespace {

// Arguments arrive as UTF-8 on every system.
std::filesystem::path PathArgument(const std::string& text) {
  return std::filesystem::u8path(text);
}

// A library argument names the same file whatever the current folder is later.
std::filesystem::path AbsoluteArgument(const std::string& text) {
  return AbsolutePath(PathArgument(text));
}

// A library to show or write into. Its name is checked as given, since the system's absolute
// path drops a trailing dot or space: one that fails stays as given for the command to refuse.
std::filesystem::path LibraryArgument(const std::string& text) {
  return EndsWithLibraryName(text) ? AbsoluteArgument(text) : PathArgument(text);
}

std::vector<std::string> SplitOnCommas(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// Anything but five fields is a usage error; what the fields hold is checked by the command.
const CLI::Validator kFiveUids(
    [](std::string& text) {
      return SplitOnCommas(text).size() == kSlotCount
                 ? std::string()
                 : std::string("needs five UIDs separated by commas");
    },
    "");

SlotTexts UidTexts(const std::string& text) {
  const std::vector<std::string> fields = SplitOnCommas(text);
  SlotTexts texts;
  for (std::size_t i = 0; i < texts.size() && i < fields.size(); ++i) texts[i] = fields[i];
  return texts;
}

std::vector<const CLI::App*> Commands(const CLI::App& app) {
  return app.get_subcommands([](const CLI::App*) { return true; });
}

bool IsCommand(const CLI::App& app, const std::string& name) {
  for (const CLI::App* command : Commands(app))
    if (command->check_name(name)) return true;
  return false;
}

// Names the unknown command and lists the commands there are, one a line with what it does.
std::string UnknownCommandMessage(const CLI::App& app, const std::string& command) {
  std::string text =
      std::string(cli::kMessagePrefix) + "unknown command \"" + command + "\"; the commands are:\n";
  for (const CLI::App* subcommand : Commands(app)) {
    const std::string& name = subcommand->get_name();
    text += "  " + name + std::string(name.size() < 12 ? 12 - name.size() : 1, ' ') +
            subcommand->get_description() + "\n";
  }
  return text;
}

std::string FailureMessage(const CLI::App*, const CLI::Error& error) {
  return std::string(cli::kMessagePrefix) + error.what() + "\n" + cli::kMessagePrefix +
         "run with --help for more information\n";
}

}  // namespace

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
  CLI::App app("Reads and changes the media toolbar library of the phone (" +
                   std::string(kLibraryFileName) + ").",
               "slotwright-cli");
  app.failure_message(FailureMessage);
  app.set_version_flag("--version", std::string("slotwright-cli ") + SLOTWRIGHT_VERSION);
  app.require_subcommand(1);
  app.footer(
      "Exit status: 0 on success, 1 when the operation fails (nothing is changed), 2 on a usage "
      "error.\nOutput to a file or a pipe is UTF-8; on Windows, output to a console is written as "
      "Unicode, so any code page shows it.");

  std::string library;
  std::string uids;
  bool json = false;
  bool mbm_icons = false;
  bool captions_off = false;
  bool force = false;
  bool dry_run = false;
  std::string output;
  std::string list_ini;
  std::string script;

  CLI::App* show =
      app.add_subcommand("show", "Print the slots, captions, icons and layout of a library.");
  show->add_option("LIBRARY", library, "the library file")->required()->type_name("FILE");
  show->add_flag("--json", json, "print one JSON object");

  CLI::App* apply = app.add_subcommand("apply", "Write the slots and options into a library.");
  apply->add_option("LIBRARY", library, "the library file")->required()->type_name("FILE");
  apply->add_option("--uids", uids, "the five slot UIDs, 8 hexadecimal digits each")
      ->required()
      ->type_name("U1,U2,U3,U4,U5")
      ->check(kFiveUids);
  apply->add_flag("--mbm-icons", mbm_icons, "take the icons from mediabar.mbm");
  apply->add_flag("--captions-off", captions_off, "turn the captions off");
  apply->add_flag("--force", force, "write even into a library whose layout is not the known one");
  apply->add_flag("--dry-run", dry_run,
                  "make every check but write nothing; print each word that would change as "
                  "\"OFFSET OLD NEW\", 8 hexadecimal digits each");

  CLI::App* patch = app.add_subcommand("patch", "Write the patch script for the phone.");
  patch->add_option("--uids", uids, "the five slot UIDs, 8 hexadecimal digits each")
      ->required()
      ->type_name("U1,U2,U3,U4,U5")
      ->check(kFiveUids);
  patch->add_flag("--captions-off", captions_off, "turn the captions off");
  CLI::Option* output_given =
      patch
          ->add_option("--output", output,
                       std::string("the script file (default: \"") +
                           std::string(kPatchScriptFileName) + "\" in the current folder)")
          ->type_name("FILE");

  CLI::App* catalogue =
      app.add_subcommand("catalogue", "Print the application catalogue, one entry a line.");
  CLI::Option* list_ini_given =
      catalogue
          ->add_option("LIST_INI", list_ini,
                       "the catalogue file (default: " + std::string(kCatalogueFileName) +
                           " beside the program)")
          ->type_name("FILE");

  CLI::App* check = app.add_subcommand(
      "check", "Tell whether a patch script finds what it searches for in a library.");
  check->add_option("LIBRARY", library, "the library file")->required()->type_name("FILE");
  CLI::Option* script_given =
      check->add_option("SCRIPT", script, "the script (default: the script this program writes)")
          ->type_name("FILE");

  // A first argument that is neither an option nor a command is a mistyped command.
  if (argc > 1 && argv[1][0] != '-' && !IsCommand(app, argv[1])) {
    err << UnknownCommandMessage(app, argv[1]);
    return 2;
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error, out, err) == 0 ? 0 : 2;
  }

  try {
    if (show->parsed()) {
      cli::ShowLibrary(LibraryArgument(library), json, out);
    } else if (apply->parsed()) {
      cli::ApplyLibrary(
          {LibraryArgument(library), UidTexts(uids), mbm_icons, captions_off, force, dry_run}, out);
    } else if (patch->parsed()) {
      const std::filesystem::path target =
          *output_given ? PathArgument(output)
                        : std::filesystem::current_path() / kPatchScriptFileName;
      cli::WritePatch(UidTexts(uids), captions_off, target, out);
    } else if (catalogue->parsed()) {
      cli::ListCatalogue(*list_ini_given
                             ? PathArgument(list_ini)
                             : std::filesystem::path(ProgramFolder()) / kCatalogueFileName,
                         out);
    } else if (check->parsed()) {
      return cli::CheckScript(
          AbsoluteArgument(library),
          *script_given ? std::optional<std::filesystem::path>(PathArgument(script)) : std::nullopt,
          out, err);
    }
  } catch (const cli::Refusal& refusal) {
    err << cli::kMessagePrefix << refusal.what() << '\n';
    return 1;
  } catch (const PlatformError& error) {
    err << cli::kMessagePrefix << error.what() << '\n';
    return 1;
  } catch (const std::exception& error) {
    err << cli::kMessagePrefix << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace slotwright

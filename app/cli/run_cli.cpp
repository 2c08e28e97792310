// Reading slotwright-cli's arguments and running the command they name.
#include "app/cli/run_cli.h"

#include <CLI/CLI.hpp>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/cli_commands.h"
#include "core/file_names.h"
#include "slotwright_version.h"

namespace slotwright {
namespace cli {

Command::Command(CLI::App& app, const std::string& name, const std::string& description)
    : subcommand_(app.add_subcommand(name, description)) {}

bool Command::Chosen() const { return subcommand_->parsed(); }

}  // namespace cli

namespace {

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

ExitStatus RunCli(int argc, char** argv, std::ostream& out, std::ostream& err, FileSystem& files) {
  CLI::App app("Reads and changes the media toolbar library of the phone (" +
                   std::string(kLibraryFileName) + ").",
               "slotwright-cli");
  app.failure_message(FailureMessage);
  app.set_version_flag("--version", std::string("slotwright-cli ") + SLOTWRIGHT_VERSION);
  app.require_subcommand(1);
  app.footer(
      "Exit status: 0 on success, 1 when the operation fails (nothing is changed), 2 on a usage "
      "error, 3 when a file is written but its folder could not be synced (the change is made "
      "but may not survive a power cut).\nOutput to a file or a pipe is UTF-8; on Windows, output "
      "to a console is written as "
      "Unicode, so any code page shows it.");

  std::vector<std::unique_ptr<cli::Command>> commands;
  commands.push_back(cli::MakeShowCommand(app));
  commands.push_back(cli::MakeApplyCommand(app));
  commands.push_back(cli::MakeRestoreCommand(app));
  commands.push_back(cli::MakePatchCommand(app));
  commands.push_back(cli::MakeCatalogueCommand(app));
  commands.push_back(cli::MakeCheckCommand(app));

  // A first argument that is neither an option nor a command is a mistyped command.
  if (argc > 1 && argv[1][0] != '-' && !IsCommand(app, argv[1])) {
    err << UnknownCommandMessage(app, argv[1]);
    return ExitStatus::kUsage;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version end the parse this way too, successfully.
    return app.exit(error, out, err) == 0 ? ExitStatus::kSuccess : ExitStatus::kUsage;
  }

  for (const std::unique_ptr<cli::Command>& command : commands) {
    if (!command->Chosen()) continue;
    command->UseFileSystem(files);
    try {
      return command->Run(out, err);
    } catch (const FileNotDurableError& error) {
      // Not a failure: the file is changed, and the user must know that it may not last.
      err << cli::kMessagePrefix << "warning: " << PathText(error.path())
          << " is written, but its folder could not be synced: " << error.reason() << '\n';
      return ExitStatus::kNotDurable;
    } catch (const std::exception& error) {
      // A refusal of the program's own or another failure the user is shown: nothing was changed.
      err << cli::kMessagePrefix << error.what() << '\n';
      return ExitStatus::kFailed;
    }
  }
  return ExitStatus::kUsage;  // not reached: the parse requires one command
}

}  // namespace slotwright

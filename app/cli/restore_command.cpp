// slotwright-cli restore: the library as it was before its first Apply, from LIBRARY.bak.
#include <CLI/CLI.hpp>
#include <string>

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_commands.h"
#include "core/library_backup.h"
#include "core/library_load.h"

namespace slotwright::cli {
namespace {

class RestoreCommand : public Command {
 public:
  explicit RestoreCommand(CLI::App& app)
      : Command(app, "restore", "Put back the library the first apply kept as LIBRARY.bak.") {
    AddLibraryArgument(Subcommand(), library_);
  }

  // Replaces the library with its backup in one step; the backup stays.
  ExitStatus Run(std::ostream&, std::ostream&) override {
    const std::filesystem::path library = LibraryArgument(library_);
    if (RestoreFromBackup(SystemFileSystem(), library) == RestoreStatus::kNoBackup) {
      throw Refusal("there is no backup to restore: " + PathText(BackupPathOf(library)) +
                    " does not exist (it is made by the first apply)");
    }
    return ExitStatus::kSuccess;
  }

 private:
  std::string library_;
};

}  // namespace

std::unique_ptr<Command> MakeRestoreCommand(CLI::App& app) {
  return std::make_unique<RestoreCommand>(app);
}

}  // namespace slotwright::cli

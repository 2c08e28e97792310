// slotwright-cli restore: the library as it was before its first Apply, from LIBRARY.bak.
#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_commands.h"
#include "app/cli/refusal_text.h"
#include "core/library_backup.h"
#include "core/library_load.h"

namespace slotwright::cli {
namespace {

class RestoreCommand : public Command {
 public:
  explicit RestoreCommand(CLI::App& app)
      : Command(app, "restore", "Put back the library the first apply kept as LIBRARY.bak.") {
    AddLibraryArgument(Subcommand(), library_);
    Subcommand().add_flag("--force", force_,
                          "put back a backup that is not a copy of this library (another build "
                          "of it); never a link or a file too short to be a library");
  }

  // Replaces the library with its backup in one step; the backup stays. Only a regular file, not
  // a link, long enough and equal to the library outside the words apply writes is put back.
  ExitStatus Run(std::ostream&, std::ostream&) override {
    const std::filesystem::path library = LibraryArgument(library_);
    const RestorePlan plan = PlanRestore(SystemFileSystem(), library);
    // Only a copy of this library is put back, or, when forced, another regular file long enough
    // to be one.
    if (const std::optional<Refusal> refusal = plan.Refused(force_)) Refuse(*refusal);
    CommitRestore(SystemFileSystem(), plan);
    return ExitStatus::kSuccess;
  }

 private:
  std::string library_;
  bool force_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeRestoreCommand(CLI::App& app) {
  return std::make_unique<RestoreCommand>(app);
}

}  // namespace slotwright::cli

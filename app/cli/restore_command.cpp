// slotwright-cli restore: the library as it was before its first Apply, from LIBRARY.bak.
#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_commands.h"
#include "app/cli/refusal_text.h"
#include "app/cli/written_report.h"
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
                          "put back a backup that is another build of the library (a file with "
                          "the library's label word or icon-source signature), not a copy of "
                          "this one; never another file, a link or a file too short to be a "
                          "library");
    Subcommand().add_flag("--json", json_,
                          "print what was written as one JSON object: library, backup (kept), "
                          "backup_file");
  }

  // Replaces the library with its backup in one step; the backup stays. Only a regular file, not
  // a link, long enough and equal to the library outside the words apply writes is put back.
  ExitStatus Run(std::ostream& out, std::ostream&) override {
    const std::filesystem::path library = LibraryArgument(library_);
    const RestorePlan plan = PlanRestore(Files(), library);
    // Only a copy of this library is put back, or, when forced, another build of it.
    if (const std::optional<Refusal> refusal = plan.Refused(force_)) Refuse(*refusal);
    CommitRestore(Files(), plan);
    PrintWritten(out, json_, plan.library, KeptBackup::kKept);
    return ExitStatus::kSuccess;
  }

 private:
  std::string library_;
  bool force_ = false;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeRestoreCommand(CLI::App& app) {
  return std::make_unique<RestoreCommand>(app);
}

}  // namespace slotwright::cli

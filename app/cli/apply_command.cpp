// slotwright-cli apply: the slots and options written into a library.
#include <CLI/CLI.hpp>
#include <iomanip>
#include <sstream>
#include <string>

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_commands.h"
#include "app/cli/refusal_text.h"
#include "app/cli/written_report.h"
#include "core/apply_preview.h"
#include "core/library_apply.h"
#include "core/library_load.h"

namespace slotwright::cli {
namespace {

// Throws the refusal that stops Apply, if any: an unknown layout is written only when forced, and
// an Apply that keeps a backup stops when what has the backup's name is not a copy of the
// library, whose own bytes would be kept nowhere.
void RefuseUnlessWritable(const ApplyPlan& plan, bool force, bool keep_backup) {
  if (plan.refusal && !(force && plan.CanCommit())) Refuse(*plan.refusal);
  if (keep_backup && plan.backup_refusal) Refuse(*plan.backup_refusal);
}

// A word or an offset as the dry run prints it: 8 upper-case hexadecimal digits.
std::string HexWord(std::uint32_t value) {
  std::ostringstream text;
  text << std::hex << std::uppercase << std::setfill('0') << std::setw(8) << value;
  return text.str();
}

class ApplyCommand : public Command {
 public:
  explicit ApplyCommand(CLI::App& app)
      : Command(app, "apply", "Write the slots and options into a library.") {
    AddLibraryArgument(Subcommand(), library_);
    AddUidsOption(Subcommand(), uids_);
    Subcommand().add_flag("--mbm-icons", mbm_icons_, "take the icons from mediabar.mbm");
    Subcommand().add_flag("--captions-off", captions_off_, "turn the captions off");
    Subcommand().add_flag("--force", force_,
                          "write even into a library whose layout is not the known one");
    Subcommand().add_flag("--no-backup", no_backup_,
                          "keep no copy of the library as it was (by default the first apply "
                          "keeps it as LIBRARY.bak)");
    Subcommand().add_flag("--dry-run", dry_run_,
                          "make every check but write nothing; print each word that would change "
                          "as \"OFFSET OLD NEW\", 8 hexadecimal digits each");
    Subcommand()
        .add_flag("--json", json_,
                  "print what was written as one JSON object: library, backup (made, kept or "
                  "none), backup_file")
        ->excludes("--dry-run");
  }

  // Writes the slots and options into the library, all or nothing, keeping the library as it was
  // in LIBRARY.bak the first time; refuses a library whose layout is not the known one unless
  // forced, and says what it wrote. A dry run makes the same checks and prints the words that
  // would change.
  ExitStatus Run(std::ostream& out, std::ostream&) override {
    const SlotTexts uids = UidTexts(uids_);
    RefuseNonHexadecimalUid(uids);
    const ApplyPlan plan = PlanApply(Files(), LibraryArgument(library_), uids,
                                     ApplyOptions{mbm_icons_, captions_off_});
    // A dry run refuses as the real run would.
    RefuseUnlessWritable(plan, force_, !no_backup_);
    if (!dry_run_) {
      CommitApply(Files(), plan, no_backup_ ? Backup::kNone : Backup::kKeepFirst);
      PrintWritten(out, json_, plan.library, BackupAfter(plan));
      return ExitStatus::kSuccess;
    }
    for (const WordChange& change : ChangedWords(plan)) {
      out << HexWord(change.offset) << ' ' << HexWord(change.old_value) << ' '
          << HexWord(change.new_value) << '\n';
    }
    return ExitStatus::kSuccess;
  }

 private:
  std::string library_;
  std::string uids_;
  bool mbm_icons_ = false;
  bool captions_off_ = false;
  bool force_ = false;  // write even into a library whose layout is not the known one
  bool no_backup_ = false;
  bool dry_run_ = false;
  bool json_ = false;

  // What holds the library as it was, once the plan is written: the plan saw what has the
  // backup's name, and the commit makes one only where nothing has it.
  KeptBackup BackupAfter(const ApplyPlan& plan) const {
    if (plan.backup.check == BackupCheck::kAccepted) return KeptBackup::kKept;
    if (!no_backup_ && plan.backup.check == BackupCheck::kMissing) return KeptBackup::kMade;
    return KeptBackup::kNone;
  }
};

}  // namespace

std::unique_ptr<Command> MakeApplyCommand(CLI::App& app) {
  return std::make_unique<ApplyCommand>(app);
}

}  // namespace slotwright::cli

// slotwright-cli patch: the patch script written to a file.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_commands.h"
#include "app/cli/refusal_text.h"
#include "core/errors.h"
#include "core/file_names.h"
#include "core/patch_script.h"
#include "core/script_safety.h"

namespace slotwright::cli {
namespace {

std::string LineList(const std::vector<std::size_t>& lines) {
  std::string text = lines.size() == 1 ? "line " : "lines ";
  // The first position is tested before the last, since a single number is both and must get no
  // separator.
  for (std::size_t i = 0; i < lines.size(); ++i)
    text += (i == 0 ? "" : i + 1 == lines.size() ? " and " : ", ") + std::to_string(lines[i]);
  return text;
}

// One line naming the lines that feed each other and what the phone's tool may do about them.
std::string UnsafeScriptWarning(const ScriptHazards& hazards) {
  std::string text = std::string(kMessagePrefix) + "warning: the script is unsafe to run: ";
  for (std::size_t i = 0; i < hazards.repeated_runs.size(); ++i) {
    const RepeatedRun& repeat = hazards.repeated_runs[i];
    text += (i == 0 ? "" : ", ");
    text += "line " + std::to_string(repeat.writing_line) +
            (repeat.across_edge ? " may write" : " writes") + " another copy of line " +
            std::to_string(repeat.searching_line) + "'s search run";
    if (repeat.across_edge) text += " (with the library's bytes beside what it writes)";
  }
  // The consequence is stated once, after all the pairs.
  if (!hazards.repeated_runs.empty()) {
    text +=
        ", so the phone's tool may write a line over the wrong bytes or refuse the whole script";
  }
  if (!hazards.lines_changing_again.empty()) {
    // The semicolon is needed only when the first hazard has already put words before this one.
    text += hazards.repeated_runs.empty() ? "" : "; ";
    text += "run a second time, " + LineList(hazards.lines_changing_again) +
            " would change the library again";
  }
  // The text ends its own line, so the caller adds no line break.
  return text + ". The script is written all the same.\n";
}

class PatchCommand : public Command {
 public:
  explicit PatchCommand(CLI::App& app)
      : Command(app, "patch", "Write the patch script for the phone.") {
    AddUidsOption(Subcommand(), uids_);
    Subcommand().add_flag("--captions-off", captions_off_, "turn the captions off");
    output_given_ =
        Subcommand()
            .add_option("--output", output_,
                        "the script file (default: \"" + std::string(kPatchScriptFileName) +
                            "\" in the current folder)")
            ->type_name("FILE");
  }

  // Writes the patch script and prints its path; warns when the script is unsafe to run.
  ExitStatus Run(std::ostream& out, std::ostream& err) override {
    // The default is absolute, being built from the folder current when the command runs, while a
    // given path is used and printed as typed.
    const std::filesystem::path script =
        *output_given_ ? PathArgument(output_)
                       : std::filesystem::current_path() / kPatchScriptFileName;
    const SlotTexts uids = UidTexts(uids_);
    // Runs before anything is written, so a UID with a wrong digit leaves no script behind. When
    // some UID is not 8 characters long this check does nothing, and refusing is left to
    // WritePatchScript.
    RefuseNonHexadecimalUid(uids);
    if (const std::optional<Refusal> refusal =
            WritePatchScript(Files(), script, uids, captions_off_))
      Refuse(*refusal);
    // Only the path goes to the output stream, so another program can read it from there even when
    // a warning follows.
    out << PathText(script) << '\n';
    // The hazards are looked for after the write, and finding some still ends in success.
    if (const ScriptHazards hazards = FindScriptHazards(uids, captions_off_); hazards.Unsafe())
      err << UnsafeScriptWarning(hazards);
    return ExitStatus::kSuccess;
  }

 private:
  // The options write into these members by reference, as in the constructor's calls, so the
  // command must not move once made.
  std::string uids_;
  bool captions_off_ = false;
  std::string output_;
  CLI::Option* output_given_ = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakePatchCommand(CLI::App& app) {
  return std::make_unique<PatchCommand>(app);
}

}  // namespace slotwright::cli

// slotwright-cli patch: the patch script written to a file.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_commands.h"
#include "core/errors.h"
#include "core/patch_script.h"

namespace slotwright::cli {
namespace {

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

  // Writes the patch script and prints its path.
  ExitStatus Run(std::ostream& out, std::ostream&) override {
    const std::filesystem::path script =
        *output_given_ ? PathArgument(output_)
                       : std::filesystem::current_path() / kPatchScriptFileName;
    const SlotTexts uids = UidTexts(uids_);
    RefuseNonHexadecimalUid(uids);
    if (WritePatchScript(SystemFileSystem(), script, uids, captions_off_) ==
        PatchStatus::kIncompleteUid) {
      throw Refusal(kIncompleteUidMessage);
    }
    out << PathText(script) << '\n';
    return ExitStatus::kSuccess;
  }

 private:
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

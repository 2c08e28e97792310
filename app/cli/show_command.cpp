// slotwright-cli show: what loading a library finds in it.
#include <CLI/CLI.hpp>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_commands.h"
#include "core/layout.h"
#include "core/library_load.h"

namespace slotwright::cli {
namespace {

const char* CaptionsWord(std::uint32_t label_word) {
  if (label_word == kCaptionsOffValue) return "off";
  if (label_word == kCaptionsOnValue) return "on";
  return "unknown";
}

// Loading gives the window's texts, without leading zeros; the tool prints all 8 digits, as apply
// --uids takes them.
std::string EightDigitUid(const std::string& text) {
  return std::string(text.size() < 8 ? 8 - text.size() : 0, '0') + text;
}

class ShowCommand : public Command {
 public:
  explicit ShowCommand(CLI::App& app)
      : Command(app, "show", "Print the slots, captions, icons and layout of a library.") {
    AddLibraryArgument(Subcommand(), library_);
    Subcommand().add_flag("--json", json_, "print one JSON object");
  }

  // Prints the loaded state: eight lines, or one JSON object.
  ExitStatus Run(std::ostream& out, std::ostream&) override {
    const LoadResult loaded = LoadToolbarLibrary(SystemFileSystem(), LibraryArgument(library_));
    switch (loaded.status) {
      case LoadStatus::kWrongFileName:
        throw Refusal(WrongNameMessage());
      case LoadStatus::kFileTooShort:
        throw Refusal(kTooShortMessage);
      case LoadStatus::kLoaded:
        break;
    }
    const LibraryState& state = loaded.state;
    std::array<std::string, kSlotCount> uids;
    for (std::size_t i = 0; i < uids.size(); ++i) uids[i] = EightDigitUid(state.slot_texts[i]);
    const char* captions = CaptionsWord(state.label_word);
    const char* icons = state.mbm_icons ? "mbm" : "other";
    const char* layout = state.known_layout ? "known" : "unknown";
    if (json_) {
      nlohmann::ordered_json document;
      document["slots"] = uids;
      document["captions"] = captions;
      document["icons"] = icons;
      document["layout"] = layout;
      out << document.dump() << '\n';
      return ExitStatus::kSuccess;
    }
    for (int slot = 1; slot <= kSlotCount; ++slot)
      out << "slot" << slot << ' ' << uids[slot - 1] << '\n';
    out << "captions " << captions << '\n';
    out << "icons " << icons << '\n';
    out << "layout " << layout << '\n';
    return ExitStatus::kSuccess;
  }

 private:
  std::string library_;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeShowCommand(CLI::App& app) {
  return std::make_unique<ShowCommand>(app);
}

}  // namespace slotwright::cli

// slotwright-cli check: whether a patch script finds what it searches for in a library.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_commands.h"
#include "core/patch_check.h"
#include "core/patch_script.h"

namespace slotwright::cli {
namespace {

// A run of common bytes can occur thousands of times; the first few offsets say enough.
constexpr std::size_t kOffsetsListed = 8;

std::string OffsetList(const std::vector<std::size_t>& offsets) {
  std::ostringstream text;
  text << std::hex << std::uppercase;
  for (std::size_t i = 0; i < offsets.size() && i < kOffsetsListed; ++i)
    text << (i == 0 ? "" : ", ") << "0x" << offsets[i];
  if (offsets.size() > kOffsetsListed)
    text << std::dec << ", ... (" << offsets.size() << " in all)";
  return text.str();
}

// One report line for an edit; returns whether its search run occurs exactly once.
bool ReportEdit(std::size_t line_number, const ScriptEdit& edit, const Bytes& library,
                std::ostream& out) {
  const EditCheck check = CheckEdit(edit, library);
  out << "line " << line_number << ": ";
  const std::size_t found = check.search_offsets.size();
  if (found == 1) {
    out << "found once at " << OffsetList(check.search_offsets);
  } else if (found > 1) {
    out << "found " << found << " times at " << OffsetList(check.search_offsets);
  } else if (check.AlreadyApplied()) {
    out << "not found, already applied (replacement at " << OffsetList(check.replacement_offsets)
        << ")";
  } else {
    out << "not found";
  }
  out << '\n';
  return check.FoundOnce();
}

// Reports, line by line, where the script's search runs lie in the library; `script` absent means
// the script this program writes. Fails unless every search run occurs exactly once.
ExitStatus CheckScript(const std::filesystem::path& library,
                       const std::optional<std::filesystem::path>& script, std::ostream& out,
                       std::ostream& err) {
  FileSystem& files = SystemFileSystem();
  const Bytes library_bytes = files.ReadWholeFile(library);

  std::size_t edits = 0;
  std::size_t not_found_once = 0;
  std::size_t malformed = 0;
  if (script) {
    const Bytes script_bytes = files.ReadWholeFile(*script);
    const std::string_view text(reinterpret_cast<const char*>(script_bytes.data()),
                                script_bytes.size());
    for (const ScriptLine& line : ParseScriptText(text)) {
      if (line.kind == ScriptLineKind::kEdit) {
        ++edits;
        if (!ReportEdit(line.number, line.edit, library_bytes, out)) ++not_found_once;
      } else if (line.kind == ScriptLineKind::kMalformed) {
        ++malformed;
        out << "line " << line.number << ": malformed: " << DescribeProblem(line.problem) << '\n';
      }
    }
  } else {
    for (const NumberedEdit& edit : StandardScriptEdits()) {
      ++edits;
      if (!ReportEdit(edit.line_number, edit.edit, library_bytes, out)) ++not_found_once;
    }
  }

  if (malformed > 0) err << kMessagePrefix << malformed << " malformed line(s) in the script\n";
  if (not_found_once > 0) {
    err << kMessagePrefix << not_found_once << " of " << edits
        << " search run(s) do not occur exactly once in the library\n";
  }
  if (edits == 0 && malformed == 0) err << kMessagePrefix << "the script has no SnR line\n";
  return (edits > 0 && not_found_once == 0 && malformed == 0) ? ExitStatus::kSuccess
                                                              : ExitStatus::kFailed;
}

class CheckCommand : public Command {
 public:
  explicit CheckCommand(CLI::App& app)
      : Command(app, "check",
                "Tell whether a patch script finds what it searches for in a library.") {
    AddLibraryArgument(Subcommand(), library_);
    script_given_ =
        Subcommand()
            .add_option("SCRIPT", script_, "the script (default: the script this program writes)")
            ->type_name("FILE");
  }

  ExitStatus Run(std::ostream& out, std::ostream& err) override {
    return CheckScript(
        LibraryArgument(library_),
        *script_given_ ? std::optional<std::filesystem::path>(PathArgument(script_)) : std::nullopt,
        out, err);
  }

 private:
  std::string library_;
  std::string script_;
  CLI::Option* script_given_ = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakeCheckCommand(CLI::App& app) {
  return std::make_unique<CheckCommand>(app);
}

}  // namespace slotwright::cli

// slotwright-cli check: a patch script run line after line on a copy of a library, as the phone's
// tool runs it, and where each line finds its run.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/cli_arguments.h"
#include "app/cli/cli_commands.h"
#include "app/cli/printed_words.h"
#include "app/cli/refusal_text.h"
#include "core/errors.h"
#include "core/file_names.h"
#include "core/layout.h"
#include "core/patch_check.h"
#include "core/patch_script.h"
#include "core/read_limits.h"
#include "core/script_in_order.h"

namespace slotwright::cli {
namespace {

// Why a line is not fine, for the closing message.
std::string Reason(const LineInOrder& line, const std::string& path) {
  // Every verdict has its own case and there is no default, so a compiler that warns about
  // unhandled enumerators can point here when one is added.
  switch (line.verdict) {
    case LineVerdict::kAnotherFile:
      return "it is for another file, " + path + ", not " + LibraryPathOnPhone('\\');
    case LineVerdict::kFine:
      break;
    case LineVerdict::kAlreadyApplied:
      return "it is already applied: its replacement is there and its search run is not";
    case LineVerdict::kMissing:
      return "its search run is missing";
    case LineVerdict::kMoreThanOnce:
      return "its search run occurs " + std::to_string(line.found_count) + " times";
    case LineVerdict::kWrongPlace: {
      // A line in the wrong place must come with at least one kept occurrence, since front() on an
      // empty list is undefined. The first one alone decides the wording.
      const RunPlace place = line.found.front().place;
      return (place == RunPlace::kElsewhere
                  ? std::string("its search run lies elsewhere")
                  : std::string("its search run lies in the ") + PlaceWord(place)) +
             ", not where the line is for";
    }
  }
  return "it is fine";
}

// The kept occurrences, and how many there are in all when some were not kept.
std::string OccurrenceList(const std::vector<RunOccurrence>& occurrences, std::size_t count) {
  std::ostringstream text;
  for (std::size_t i = 0; i < occurrences.size(); ++i) {
    // The offset is hexadecimal, and std::dec sets the stream back so that the total below prints
    // in decimal. Two kept out of five give "0x1A4 (code), 0x2B0 (code), ... (5 in all)".
    text << (i == 0 ? "" : ", ") << "0x" << std::hex << std::uppercase << occurrences[i].offset
         << std::dec << " (" << PlaceWord(occurrences[i].place) << ")";
  }
  if (count > occurrences.size()) text << ", ... (" << count << " in all)";
  return text.str();
}

// Words what was found, while Reason words why that is not fine. The path is used only for a line
// meant for another file, which has no occurrences to list.
std::string LineText(const LineInOrder& line, const std::string& path) {
  std::string text =
      "line " + std::to_string(line.line_number) + ": " + VerdictWord(line.verdict) + ": ";
  if (line.verdict == LineVerdict::kAnotherFile) return text + path;
  const std::size_t found = line.found_count;
  if (found == 1) return text + "found once at " + OccurrenceList(line.found, found);
  if (found > 1) {
    return text + "found " + std::to_string(found) + " times at " +
           OccurrenceList(line.found, found);
  }
  // Reached only when the search run was not found at all. A line with both its run and its
  // replacement present shows just the run here; the JSON form carries both.
  if (line.replacement_count > 0) {
    return text + "not found; replacement at " +
           OccurrenceList(line.replacement, line.replacement_count);
  }
  return text + "not found";
}

// Offsets go out as plain JSON numbers, so 0x1A4 in the text report is 420 here.
nlohmann::ordered_json OccurrencesJson(const std::vector<RunOccurrence>& occurrences) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const RunOccurrence& occurrence : occurrences)
    list.push_back({{"offset", occurrence.offset}, {"place", PlaceWord(occurrence.place)}});
  return list;
}

// One line of the report: a search-and-replace line at its turn, or a line that is not one.
struct ReportLine {
  std::size_t number;
  // Exactly one of edit and problem is set. Text and Json read problem unchecked when edit is
  // absent, so a report line with neither would be undefined behaviour.
  std::optional<LineInOrder> edit;
  std::optional<ScriptLineProblem> problem;
  std::string path;  // the file a search-and-replace line is for

  // A malformed line has no edit and so is never fine, which makes one bad line enough to fail the
  // whole check.
  bool Fine() const { return edit && edit->verdict == LineVerdict::kFine; }
  std::string Text() const {
    if (edit) return LineText(*edit, path);
    return "line " + std::to_string(number) + ": malformed: " + DescribeProblem(*problem);
  }
  std::string Why() const { return edit ? Reason(*edit, path) : "it is malformed"; }
  // The object has one of three shapes, told apart by its verdict: a malformed line carries its
  // problem, a line for another file its path, and the rest their occurrences and counts.
  nlohmann::ordered_json Json() const {
    nlohmann::ordered_json line = {{"line", number}};
    if (!edit) {
      line["verdict"] = "malformed";
      line["problem"] = DescribeProblem(*problem);
      return line;
    }
    line["verdict"] = VerdictWord(edit->verdict);
    if (edit->verdict == LineVerdict::kAnotherFile) {
      line["path"] = path;
      return line;
    }
    line["found"] = OccurrencesJson(edit->found);
    // The count is written beside the list because the list may hold fewer places than were found.
    line["found_count"] = edit->found_count;
    line["replacement"] = OccurrencesJson(edit->replacement);
    line["replacement_count"] = edit->replacement_count;
    return line;
  }
};

// The script's lines in order: malformed lines are reported and skipped, the others run in order.
std::vector<ReportLine> ReportOf(const Bytes& library, const std::vector<ScriptLine>& lines) {
  // The edits are gathered first and checked in one call, because each line runs on the bytes the
  // earlier ones left. Checking them one by one against the library would lose those changes.
  std::vector<NumberedEdit> edits;
  for (const ScriptLine& line : lines)
    if (line.kind == ScriptLineKind::kEdit) edits.push_back({line.number, line.edit});
  const std::vector<LineInOrder> checked = CheckInOrder(edits, library);
  std::vector<ReportLine> report;
  auto next = checked.begin();
  // A line of any other kind gets no entry, so the numbers in the report can have gaps.
  for (const ScriptLine& line : lines) {
    if (line.kind == ScriptLineKind::kEdit)
      report.push_back({line.number, *next++, std::nullopt, line.edit.library_path});
    else if (line.kind == ScriptLineKind::kMalformed)
      report.push_back({line.number, std::nullopt, line.problem, {}});
  }
  return report;
}

// The built-in lines need no parsing, so none can be malformed, and each carries the library's own
// path. Their numbers come from the results.
std::vector<ReportLine> ReportOf(const Bytes& library) {
  std::vector<ReportLine> report;
  for (const LineInOrder& line : CheckInOrder(StandardScriptEdits(), library))
    report.push_back({line.line_number, line, std::nullopt, LibraryPathOnPhone('\\')});
  return report;
}

// The script's bytes; a file far larger than any patch script is refused before it is read.
Bytes ReadScript(FileSystem& files, const std::filesystem::path& script) {
  // A script of exactly the limit is still read; one byte more is refused.
  const auto too_large = [](std::uintmax_t size) { return size > kLargestScriptRead; };
  // The size is asked only of a regular file, as file_size may fail or mean nothing for other
  // kinds. Those go straight to the read, and the second test measures what it gave.
  if (files.IsRegularFile(script) && too_large(std::filesystem::file_size(script)))
    throw FileReadError(script, ScriptTooLargeReason());
  Bytes bytes = files.ReadWholeFile(script);
  // It may have grown since its size was asked.
  if (too_large(bytes.size())) throw FileReadError(script, ScriptTooLargeReason());
  return bytes;
}

// Reports, line by line, where the script's runs lie as the lines run in order; `script` absent
// means the fixed lines of the script this program writes. Fails unless every line is fine.
ExitStatus CheckScript(const std::filesystem::path& library,
                       const std::optional<std::filesystem::path>& script, bool json,
                       std::ostream& out, std::ostream& err) {
  FileSystem& files = SystemFileSystem();
  // The library is read and measured before the script is opened, so a library that is too short
  // is reported even when the script cannot be read.
  const Bytes library_bytes = files.ReadWholeFile(library);
  // A file too short to hold the tables would make every line's answer meaningless.
  if (library_bytes.size() < MinimumLibrarySize())
    Refuse(FileTooShortRefusal(library, library_bytes.size()));
  std::vector<ReportLine> report;
  if (script) {
    // The bytes are kept in a named variable because the parser gets a view into them, which has
    // to stay valid while the lines are parsed and reported. The view is given its length, as the
    // bytes need not end in a zero.
    const Bytes script_bytes = ReadScript(files, *script);
    report =
        ReportOf(library_bytes,
                 ParseScriptText(std::string_view(
                     reinterpret_cast<const char*>(script_bytes.data()), script_bytes.size())));
  } else {
    report = ReportOf(library_bytes);
  }

  // Points into the report, so nothing may be added to or removed from the report after the loop
  // below.
  const ReportLine* first_not_fine = nullptr;
  std::size_t malformed = 0;
  for (const ReportLine& line : report) {
    if (!line.edit) ++malformed;
    if (!first_not_fine && !line.Fine()) first_not_fine = &line;
  }
  // The report holds only edits and malformed lines, so any surplus over the malformed ones is an
  // edit. Three lines with three malformed give false, and so does an empty report, which makes an
  // empty script fail.
  const bool has_edit = report.size() > malformed;
  if (json) {
    // Written line by line, so a long script's document is never held whole.
    const auto dump = [](const nlohmann::ordered_json& value) { return JsonText(value); };
    out << "{\"lines\":[";
    for (std::size_t i = 0; i < report.size(); ++i)
      out << (i == 0 ? "" : ",") << dump(report[i].Json());
    // The fine value uses the same condition as the exit status, so the two agree. first_not_fine
    // is the line's number in the script, not its index in the array, and is null when there is no
    // such line.
    out << "],\"fine\":" << dump(has_edit && !first_not_fine) << ",\"first_not_fine\":"
        << dump(first_not_fine ? nlohmann::ordered_json(first_not_fine->number) : nullptr) << "}\n";
  } else {
    for (const ReportLine& line : report) out << line.Text() << '\n';
  }

  // These closing messages go to the error stream in both forms, which leaves the JSON on the
  // output stream a single document.
  if (malformed > 0) err << kMessagePrefix << malformed << " malformed line(s) in the script\n";
  if (first_not_fine) {
    err << kMessagePrefix << "line " << first_not_fine->number
        << " is the first line that is not fine: " << first_not_fine->Why() << '\n';
  }
  // A script with neither edits nor malformed lines has no first line that is not fine, so this is
  // then the only message that explains the failure.
  if (!has_edit) err << kMessagePrefix << "the script has no SnR line\n";
  return (has_edit && !first_not_fine) ? ExitStatus::kSuccess : ExitStatus::kFailed;
}

class CheckCommand : public Command {
 public:
  explicit CheckCommand(CLI::App& app)
      : Command(app, "check",
                "Tell whether a patch script finds what it searches for in a library.") {
    AddLibraryArgument(Subcommand(), library_);
    script_given_ = Subcommand()
                        .add_option("SCRIPT", script_,
                                    "the script (default: the fixed lines of the script this "
                                    "program writes, its slot UIDs unknown)")
                        ->type_name("FILE");
    Subcommand().add_flag("--json", json_, "print one JSON object");
    // The tool's own footer is copied in as it stands now, so text given to the app after this
    // command is made does not show in this help.
    Subcommand().footer(
        "The lines run in order on a copy of the library in memory, as the phone's tool runs "
        "them.\n"
        "A line is fine when its search run occurs once, where the line is for: a slot line at "
        "the\n"
        "start of its table, the label line at the label word, a code line outside the words "
        "apply\n"
        "writes. A line that is not fine still goes over the first occurrence of its run, as a\n"
        "lenient tool would; a missing run changes nothing; malformed lines are skipped.\n"
        "A line whose path is not " +
        LibraryPathOnPhone('\\') +
        " (in any letter case) is for another\n"
        "file: it is not run on this library, and its answer is \"another file\".\n"
        "Each line lists at most " +
        std::to_string(kOccurrencesKept) +
        " places of its run and how many there are in all. A script over\n" +
        MebibyteText(kLargestScriptRead) +
        ", or a library too short to hold the slot tables, is refused before any line.\n"
        "Exit status 0 only when every line is fine.\n" +
        app.get_footer());
  }

  ExitStatus Run(std::ostream& out, std::ostream& err) override {
    // The option itself is asked whether SCRIPT was given, rather than testing script_ for being
    // empty, so the built-in lines stand in only for an argument left out.
    return CheckScript(
        LibraryArgument(library_),
        *script_given_ ? std::optional<std::filesystem::path>(PathArgument(script_)) : std::nullopt,
        json_, out, err);
  }

 private:
  // CLI11 stores the parsed values here through references taken in the constructor, so the object
  // must stay at one address and outlive the parsing.
  std::string library_;
  std::string script_;
  CLI::Option* script_given_ = nullptr;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> MakeCheckCommand(CLI::App& app) {
  return std::make_unique<CheckCommand>(app);
}

}  // namespace slotwright::cli

// Reading patch scripts and finding their search runs in a library.
#include "core/patch_check.h"

#include <utility>

#include "core/ascii_case.h"
#include "core/file_names.h"
#include "core/hex_text.h"
#include "core/read_limits.h"

namespace slotwright {
namespace {

// Turns the text of a patch script into classified lines and finds an edit's byte runs in a
// library. ParseScriptText splits the text and sorts the lines into blank, comment, edit or
// malformed, with ReadEditLine giving the first problem it meets as a value in the line. CheckEdit
// then takes one edit and looks for its search run. Both of its searches end in
// FindFirstOccurrences, which passes over the library once per run.
bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Stopping at text.size() means a final line ending adds no empty line: "a\n" gives one line,
  // while "a\n\nb" gives three.
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // Without this step CR LF would count as two endings, add an empty line and shift the numbers
    // of the lines after it.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

enum class HexFieldFault { kNone, kNotHex, kOddLength };

// Bytes written as pairs of hexadecimal digits without separators.
HexFieldFault ReadHexField(std::string_view field, Bytes& bytes) {
  // Digits are checked before the length, so "ABZ" is reported as kNotHex, not kOddLength. An
  // empty field passes and gives no bytes; ReadEditLine refuses that for the search run.
  for (char c : field)
    if (HexDigitValue(c) < 0) return HexFieldFault::kNotHex;
  if (field.size() % 2 != 0) return HexFieldFault::kOddLength;
  bytes.clear();
  bytes.reserve(field.size() / 2);
  for (std::size_t i = 0; i < field.size(); i += 2)
    bytes.push_back(
        static_cast<std::uint8_t>(HexDigitValue(field[i]) * 16 + HexDigitValue(field[i + 1])));
  return HexFieldFault::kNone;
}

ScriptLineProblem ReadEditLine(std::string_view line, ScriptEdit& edit) {
  const std::size_t first_colon = line.find(':');
  // With no colon, substr takes the whole line: a stray word is an unknown keyword, while the bare
  // keyword goes on to be reported as having too few fields.
  if (!EqualsIgnoringAsciiCase(line.substr(0, first_colon), kEditKeyword))
    return ScriptLineProblem::kUnknownKeyword;
  if (first_colon == std::string_view::npos) return ScriptLineProblem::kTooFewFields;
  const std::size_t last_colon = line.rfind(':');
  if (last_colon == first_colon) return ScriptLineProblem::kTooFewFields;
  // The last two fields are found from the right, so the path keeps its own colons. In
  // "SnR:C:\x:AA:BB" the colons used are at 3, 8 and 11, which leaves "C:\x" as the path.
  // last_colon is greater than first_colon here, so subtracting 1 cannot wrap.
  const std::size_t middle_colon = line.rfind(':', last_colon - 1);
  if (middle_colon == first_colon) return ScriptLineProblem::kTooFewFields;

  const std::string_view search = line.substr(middle_colon + 1, last_colon - middle_colon - 1);
  const std::string_view replacement = line.substr(last_colon + 1);
  switch (ReadHexField(search, edit.search)) {
    case HexFieldFault::kNotHex:
      return ScriptLineProblem::kSearchNotHex;
    case HexFieldFault::kOddLength:
      return ScriptLineProblem::kSearchOddLength;
    case HexFieldFault::kNone:
      break;
  }
  if (edit.search.empty()) return ScriptLineProblem::kEmptySearch;
  Bytes replacement_bytes;
  switch (ReadHexField(replacement, replacement_bytes)) {
    case HexFieldFault::kNotHex:
      return ScriptLineProblem::kReplacementNotHex;
    case HexFieldFault::kOddLength:
      return ScriptLineProblem::kReplacementOddLength;
    case HexFieldFault::kNone:
      break;
  }
  if (replacement_bytes.size() != edit.search.size()) return ScriptLineProblem::kLengthMismatch;
  edit.library_path = std::string(line.substr(first_colon + 1, middle_colon - first_colon - 1));
  edit.replacement = std::move(replacement_bytes);
  return ScriptLineProblem::kNone;
}

}  // namespace

std::vector<ScriptLine> ParseScriptText(std::string_view text) {
  // Notepad starts a script saved as UTF-8 with a byte-order mark.
  constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
    text.remove_prefix(kUtf8ByteOrderMark.size());
  std::vector<ScriptLine> lines;
  std::size_t number = 0;
  for (std::string_view line : SplitLines(text)) {
    ScriptLine parsed;
    parsed.number = ++number;
    if (IsBlank(line)) {
      parsed.kind = ScriptLineKind::kBlank;
    } else if (line.front() == ';') {
      parsed.kind = ScriptLineKind::kComment;
    } else {
      parsed.problem = ReadEditLine(line, parsed.edit);
      if (parsed.problem == ScriptLineProblem::kNone) {
        parsed.kind = ScriptLineKind::kEdit;
      } else {
        parsed.kind = ScriptLineKind::kMalformed;
        // ReadEditLine may have filled the search bytes before it met the problem; a malformed
        // line must not carry a half-read edit.
        parsed.edit = ScriptEdit{};
      }
    }
    lines.push_back(std::move(parsed));
  }
  return lines;
}

std::string DescribeProblem(ScriptLineProblem problem) {
  switch (problem) {
    case ScriptLineProblem::kNone:
      return "no problem";
    case ScriptLineProblem::kUnknownKeyword:
      return "not a comment and not a SnR line";
    case ScriptLineProblem::kTooFewFields:
      return "a SnR line needs four fields separated by \":\"";
    case ScriptLineProblem::kSearchNotHex:
      return "the search bytes hold a character that is not a hexadecimal digit";
    case ScriptLineProblem::kSearchOddLength:
      return "the search bytes have an odd number of hexadecimal digits";
    case ScriptLineProblem::kEmptySearch:
      return "the search bytes are empty";
    case ScriptLineProblem::kReplacementNotHex:
      return "the replacement bytes hold a character that is not a hexadecimal digit";
    case ScriptLineProblem::kReplacementOddLength:
      return "the replacement bytes have an odd number of hexadecimal digits";
    case ScriptLineProblem::kLengthMismatch:
      return "the search and replacement bytes differ in length";
  }
  return "unknown problem";
}

std::string ScriptTooLargeReason() {
  return "The file is larger than " + MebibyteText(kLargestScriptRead) +
         ", too large for a patch script.";
}

bool NamesTheLibrary(std::string_view script_path) {
  return EqualsIgnoringAsciiCase(script_path, LibraryPathOnPhone('\\'));
}

std::vector<std::size_t> FindAllOccurrences(const Bytes& bytes, const Bytes& run) {
  // A run can start at most once per byte, so this limit never drops an offset.
  return FindFirstOccurrences(bytes, run, bytes.size()).offsets;
}

FirstOccurrences FindFirstOccurrences(const Bytes& bytes, const Bytes& run, std::size_t kept) {
  FirstOccurrences found;
  // The border table and the scan both read run[0], so an empty run has to leave here.
  if (run.empty() || run.size() > bytes.size()) return found;
  // Knuth-Morris-Pratt: after a match or a mismatch the scan resumes at the longest proper border
  // of what matched, so overlapping runs are found and no byte is read twice.
  std::vector<std::size_t> border(run.size(), 0);
  // border[i] is the length of the longest proper prefix of run[0..i] that also ends there; AA BB
  // AA gives 0, 0, 1. The loop starts at 1 because a single byte has no proper border.
  for (std::size_t i = 1, k = 0; i < run.size(); ++i) {
    while (k > 0 && run[i] != run[k]) k = border[k - 1];
    if (run[i] == run[k]) ++k;
    border[i] = k;
  }
  for (std::size_t i = 0, k = 0; i < bytes.size(); ++i) {
    while (k > 0 && bytes[i] != run[k]) k = border[k - 1];
    if (bytes[i] == run[k]) ++k;
    if (k == run.size()) {
      if (found.count++ < kept) found.offsets.push_back(i + 1 - run.size());
      // Falling back to the border keeps run[k] in range for the next byte and allows overlaps.
      // For AA AA in AA AA AA, the match at i = 1 records offset 0 and leaves k at 1, so i = 2
      // completes another at offset 1.
      k = border[k - 1];
    }
  }
  return found;
}

EditCheck CheckEdit(const ScriptEdit& edit, const Bytes& library) {
  EditCheck check;
  check.search_offsets = FindAllOccurrences(library, edit.search);
  // An edit without a replacement has nothing more to look for, so AlreadyApplied stays false for
  // it.
  if (check.search_offsets.empty() && edit.replacement)
    check.replacement_offsets = FindAllOccurrences(library, *edit.replacement);
  return check;
}

}  // namespace slotwright

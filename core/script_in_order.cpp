// Running a patch script's lines in order on a copy of a library.
#include "core/script_in_order.h"

#include <algorithm>
#include <optional>

#include "core/code_changes.h"
#include "core/hex_text.h"
#include "core/layout.h"
#include "core/patch_check.h"

namespace slotwright {
namespace {

struct ByteRange {
  std::size_t start;
  std::size_t size;
};

// Where the code runs the script changes lie in the library, in either form, outside Apply's words.
std::vector<ByteRange> CodeRanges(const Bytes& library) {
  std::vector<ByteRange> ranges;
  for (const CodeChange& change : kCodeChanges) {
    for (std::string_view form : {change.search, change.replacement}) {
      const Bytes run = HexTextBytes(form);
      for (std::size_t offset : FindAllOccurrences(library, run))
        if (PlaceOfBytes(offset, run.size()) == LibraryPlace::kOutside)
          ranges.push_back({offset, run.size()});
    }
  }
  return ranges;
}

RunPlace PlaceOf(std::size_t offset, std::size_t size, const std::vector<ByteRange>& code) {
  switch (PlaceOfBytes(offset, size)) {
    case LibraryPlace::kFirstSlotTable:
      return RunPlace::kFirstSlotTable;
    case LibraryPlace::kSecondSlotTable:
      return RunPlace::kSecondSlotTable;
    case LibraryPlace::kLabelWord:
      return RunPlace::kLabelWord;
    case LibraryPlace::kIconBlock:
      return RunPlace::kIconBlock;
    case LibraryPlace::kOutside:
      break;
  }
  for (const ByteRange& range : code)
    if (offset < range.start + range.size && range.start < offset + size) return RunPlace::kCode;
  return RunPlace::kElsewhere;
}

// The first occurrences of `run`, each with its place; gives how many there are in all.
std::vector<RunOccurrence> Occurrences(const Bytes& bytes, const Bytes& run,
                                       const std::vector<ByteRange>& code, std::size_t& count) {
  const FirstOccurrences first = FindFirstOccurrences(bytes, run, kOccurrencesKept);
  count = first.count;
  std::vector<RunOccurrence> found;
  for (std::size_t offset : first.offsets)
    found.push_back({offset, PlaceOf(offset, run.size(), code)});
  return found;
}

// The offset a line's one occurrence must start at; nothing for a code line (anywhere outside
// Apply's words) or a run the program does not know (anywhere at all).
struct LineTarget {
  std::optional<std::size_t> offset;
  bool code = false;
};

LineTarget TargetOf(const Bytes& search) {
  for (const NumberedEdit& standard : StandardScriptEdits())
    if (standard.edit.search == search) return {standard.offset, !standard.offset};
  return {};
}

LineVerdict VerdictOf(const LineInOrder& line, const LineTarget& target) {
  if (line.found_count == 0)
    return line.replacement_count == 0 ? LineVerdict::kMissing : LineVerdict::kAlreadyApplied;
  if (line.found_count > 1) return LineVerdict::kMoreThanOnce;
  const RunOccurrence& once = line.found.front();
  if (target.offset && once.offset != *target.offset) return LineVerdict::kWrongPlace;
  if (target.code && once.place != RunPlace::kCode && once.place != RunPlace::kElsewhere)
    return LineVerdict::kWrongPlace;
  return LineVerdict::kFine;
}

}  // namespace

std::vector<LineInOrder> CheckInOrder(const std::vector<NumberedEdit>& edits, const Bytes& library,
                                      Bytes* after) {
  const std::vector<ByteRange> code = CodeRanges(library);
  Bytes bytes = library;
  std::vector<LineInOrder> lines;
  for (const NumberedEdit& numbered : edits) {
    const ScriptEdit& edit = numbered.edit;
    LineInOrder line;
    line.line_number = numbered.line_number;
    if (!NamesTheLibrary(edit.library_path)) {
      line.verdict = LineVerdict::kAnotherFile;
      lines.push_back(std::move(line));
      continue;
    }
    line.found = Occurrences(bytes, edit.search, code, line.found_count);
    if (line.found_count == 0 && edit.replacement)
      line.replacement = Occurrences(bytes, *edit.replacement, code, line.replacement_count);
    line.verdict = VerdictOf(line, TargetOf(edit.search));
    if (!line.found.empty() && edit.replacement) {
      std::copy(edit.replacement->begin(), edit.replacement->end(),
                bytes.begin() + static_cast<std::ptrdiff_t>(line.found.front().offset));
    }
    lines.push_back(std::move(line));
  }
  if (after) *after = std::move(bytes);
  return lines;
}

}  // namespace slotwright

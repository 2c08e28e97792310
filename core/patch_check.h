// Checking a patch script against a library: reading its lines and finding its search runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/patch_script.h"

namespace slotwright {

// The reason a script larger than kLargestScriptRead carries.
std::string ScriptTooLargeReason();

// Whether a line's path names the library: "sys\bin\" and the library's file name, in any letter
// case, as the phone's file system names files. A line for any other file is not run on it.
bool NamesTheLibrary(std::string_view script_path);

enum class ScriptLineKind {
  kBlank,      // empty, or blanks and tabs only
  kComment,    // starts with ";"
  kEdit,       // "SnR:<path>:<search hex>:<replacement hex>"
  kMalformed,  // anything else; see the problem
};

// Why a line is not a usable search-and-replace line, checked in this order.
enum class ScriptLineProblem {
  kNone,
  kUnknownKeyword,        // the first field is not "SnR" (in any letter case)
  kTooFewFields,          // fewer than four ":"-separated fields
  kSearchNotHex,          // a search character that is not a hexadecimal digit
  kSearchOddLength,       // the search digits do not make whole bytes
  kEmptySearch,           // nothing to search for
  kReplacementNotHex,     // a replacement character that is not a hexadecimal digit
  kReplacementOddLength,  // the replacement digits do not make whole bytes
  kLengthMismatch,        // search and replacement differ in length
};

// One line of a script, numbered from 1.
struct ScriptLine {
  std::size_t number = 0;
  ScriptLineKind kind = ScriptLineKind::kBlank;
  ScriptLineProblem problem = ScriptLineProblem::kNone;  // set for kMalformed
  ScriptEdit edit;  // set for kEdit; replacement always present
};

// Splits a script's bytes into lines (ending in CR LF, LF or CR; the last line may lack an ending)
// and reads each; a UTF-8 byte-order mark at the start is skipped. The path field is everything
// between the keyword and the last two fields, so it may hold ":" itself.
std::vector<ScriptLine> ParseScriptText(std::string_view text);

// A short English description of a problem, for messages.
std::string DescribeProblem(ScriptLineProblem problem);

// Where one edit's search run lies in a library.
struct EditCheck {
  std::vector<std::size_t> search_offsets;       // every start, overlapping runs included
  std::vector<std::size_t> replacement_offsets;  // looked for only when the search run is absent
  // The search run is absent but the replacement run is present: the edit was made before.
  bool AlreadyApplied() const { return search_offsets.empty() && !replacement_offsets.empty(); }
  bool FoundOnce() const { return search_offsets.size() == 1; }
};

// Finds the edit's search run (and, when that is absent, its replacement run) in `library`. An
// empty run is found nowhere.
EditCheck CheckEdit(const ScriptEdit& edit, const Bytes& library);

// Every offset at which `run` starts in `bytes`, overlapping occurrences included; none for an
// empty run. Linear in the sizes of both.
std::vector<std::size_t> FindAllOccurrences(const Bytes& bytes, const Bytes& run);

// The first offsets of a run that may occur very often, and how often it occurs.
struct FirstOccurrences {
  std::vector<std::size_t> offsets;  // at most the number asked for, in file order
  std::size_t count = 0;             // every occurrence, overlapping ones included
};

// As FindAllOccurrences, but keeps no more than `kept` offsets, so a one-byte run in a large
// library costs no more memory than a rare one.
FirstOccurrences FindFirstOccurrences(const Bytes& bytes, const Bytes& run, std::size_t kept);

}  // namespace slotwright

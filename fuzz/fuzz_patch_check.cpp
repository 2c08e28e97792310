// Fuzzes the patch-script checker of `slotwright-cli check`: arbitrary script text, checked against
// the script's own bytes as the library.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/patch_check.h"

using namespace slotwright;

namespace {

// Aborts, which the fuzzer records as a crash, unless `run` really occurs in `library` at each
// offset. The length test comes first because std::equal takes its length from `run` alone and
// would read past the end of `library`. A match that the checker missed goes unnoticed here.
void ExpectRunsAt(const Bytes& library, const Bytes& run, const std::vector<std::size_t>& offsets) {
  for (std::size_t offset : offsets)
    if (offset + run.size() > library.size() ||
        !std::equal(run.begin(), run.end(), library.begin() + offset))
      std::abort();
  if (!std::is_sorted(offsets.begin(), offsets.end())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Bytes library(data, data + size);
  // Starting at 0 makes the first line number at least 1; each later one must be strictly greater,
  // so a repeated number aborts too.
  std::size_t previous = 0;
  for (const ScriptLine& line : ParseScriptText(text)) {
    if (line.number <= previous) std::abort();
    previous = line.number;
    if (line.kind == ScriptLineKind::kMalformed) {
      if (line.problem == ScriptLineProblem::kNone || DescribeProblem(line.problem).empty())
        std::abort();
      continue;
    }
    if (line.kind != ScriptLineKind::kEdit) continue;
    // The replacement is tested for presence before it is dereferenced, here and for the check
    // below.
    if (line.edit.search.empty() || !line.edit.replacement ||
        line.edit.replacement->size() != line.edit.search.size())
      std::abort();
    const EditCheck check = CheckEdit(line.edit, library);
    ExpectRunsAt(library, line.edit.search, check.search_offsets);
    ExpectRunsAt(library, *line.edit.replacement, check.replacement_offsets);
  }
  // These edits do not depend on the parsed script, so they run against the input bytes even when
  // no line of it parses.
  for (const NumberedEdit& edit : StandardScriptEdits()) {
    const EditCheck check = CheckEdit(edit.edit, library);
    ExpectRunsAt(library, edit.edit.search, check.search_offsets);
  }
  return 0;
}

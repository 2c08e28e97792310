// Whether the patch script for a set of UIDs is safe for the phone's tool to run, told from the
// UIDs alone.
#pragma once

#include <cstddef>
#include <vector>

#include "core/slot_texts.h"

namespace slotwright {

// A line whose replacement makes a later line's search run occur once more, or may: the copy may
// lie across the edge of a place the line writes, with the bytes beside it.
struct RepeatedRun {
  std::size_t writing_line;
  std::size_t searching_line;
  bool across_edge = false;  // the copy needs bytes beside the place, which the UIDs do not tell
};

struct ScriptHazards {
  // Run once on a library that holds each search run once, at its place.
  std::vector<RepeatedRun> repeated_runs;
  // Run a second time on what the first run left: the lines that change the library again.
  std::vector<std::size_t> lines_changing_again;

  bool Unsafe() const { return !repeated_runs.empty() || !lines_changing_again.empty(); }
};

// Runs the script for `texts` (complete and hexadecimal: ValidateUidTexts passes) on a model of
// the library that holds only the script's search runs, each once and apart from the others, as
// the phone's tool would: in order, each line over the first occurrence of its run. The bytes
// beside each run are unknown, so a later run that a line completes across an edge counts too. The
// script's bytes are those WritePatchScript writes.
ScriptHazards FindScriptHazards(const SlotTexts& texts, bool captions_off);

}  // namespace slotwright

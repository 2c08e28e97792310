// Checking a patch script as the phone's tool runs it: line after line, each on the library as the
// lines before it left it, every run named by the place it lies in.
#pragma once

#include <cstddef>
#include <vector>

#include "core/bytes.h"
#include "core/patch_script.h"

namespace slotwright {

// Where an occurrence of a run lies: in one of the places Apply writes, in one of the code runs the
// script changes (either form, outside Apply's words), or elsewhere.
enum class RunPlace {
  kFirstSlotTable,
  kSecondSlotTable,
  kLabelWord,
  kIconBlock,
  kCode,
  kElsewhere,
};

struct RunOccurrence {
  std::size_t offset;
  RunPlace place;
};

// A line's answer at its turn, in the order they are told apart.
enum class LineVerdict {
  kAnotherFile,     // its path names another file: it is not run on this library
  kFine,            // its run occurs once, at the place the line is for
  kAlreadyApplied,  // its run is absent and its replacement present
  kMissing,         // its run is absent (and its replacement too, or unknown)
  kMoreThanOnce,    // its run occurs more than once
  kWrongPlace,      // its run occurs once, but not where the line is for
};

// How many occurrences of a run a line keeps: enough to show where it lies, however common it is.
inline constexpr std::size_t kOccurrencesKept = 8;

// One search-and-replace line at its turn.
struct LineInOrder {
  std::size_t line_number = 0;
  LineVerdict verdict = LineVerdict::kMissing;
  // The first occurrences of the search run, overlapping runs included, and how many in all.
  std::vector<RunOccurrence> found;
  std::size_t found_count = 0;
  // The same for the replacement run, looked for only when the search run is absent.
  std::vector<RunOccurrence> replacement;
  std::size_t replacement_count = 0;
};

// Runs `edits` in order on a copy of `library`, which ends as the lines left it in `after` when it
// is given. A line whose path names another file is not run. Each line is judged on the bytes the
// lines before it left, then its replacement goes over the first occurrence of its run, as a
// lenient tool would do: a line that is not fine still writes there, a missing run writes nothing,
// and so does a line whose replacement is unknown. Where the line is for comes from its search run:
// the slot lines at the start of their tables, the label line at the label word, a code line
// anywhere outside the words Apply writes; a line with any other run may find it anywhere.
std::vector<LineInOrder> CheckInOrder(const std::vector<NumberedEdit>& edits, const Bytes& library,
                                      Bytes* after = nullptr);

}  // namespace slotwright

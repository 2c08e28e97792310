// UID sets whose patch scripts the tests run, from ordinary ones to sets whose bytes spell the
// script's own runs, each with its two slot-table replacements typed by hand.
#pragma once

#include <string>

#include "core/slot_texts.h"

namespace slotwright::testing {

struct ScriptUidSet {
  const char* name;
  SlotTexts uids;
  bool captions_off;
  // Byte-reversed UIDs: the second table in the slot order 1, 5, 2, 4, 3, the first in order.
  const char* second_table;
  const char* first_table;
};

// Plain UIDs, captions off.
extern const ScriptUidSet kOrdinaryUids;
// The UIDs an unchanged library holds: the first table's line writes what it finds.
extern const ScriptUidSet kStockUids;
// Slot 2 holds the label word's captions-on value, captions off: both slot lines write another
// copy of the label line's run.
extern const ScriptUidSet kLabelRunUids;
// Slot 5 ends the first table in 07 00 10, captions off: with a 00 after the table, the first
// table's line writes another copy of the label line's run across the table's end.
extern const ScriptUidSet kLabelRunAcrossEdgeUids;
// A catalogue choice whose second table, in that table's order, is the first table's search run.
extern const ScriptUidSet kFirstTableRunUids;
// Slots 1 to 3 spell the replaced form of the script's second code line.
extern const ScriptUidSet kCodeRunUids;
extern const ScriptUidSet kZeroUids;     // captions off
extern const ScriptUidSet kAllOnesUids;  // FFFFFFFF, captions on
// A plain set of other UIDs, captions on: the script a library went through before.
extern const ScriptUidSet kOtherUids;

// The whole script, CR LF after each line, from the typed lines.
std::string ExpectedScriptFor(const ScriptUidSet& set);

}  // namespace slotwright::testing

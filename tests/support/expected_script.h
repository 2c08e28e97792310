// The patch script, typed for the tests: its fixed lines, each ended by CR LF, and the whole script
// for one set of five UIDs.
#pragma once

#include <string>
#include <vector>

#include "core/slot_texts.h"

namespace slotwright::testing {

// The start of every script: four comment lines and the two code changes. The slot-table lines
// and the label line follow it.
inline constexpr char kExpectedScriptStart[] =
    "; Patch allows to replace the application in mediabar\r\n"
    "; Test 5800. Should work on all 9.4\r\n"
    "; Thanks tovik-r patch for port C6\r\n"
    "; by brimfast\r\n"
    "SnR:sys\\bin\\frMediaToolbar.dll:F0B58B1AFFB091429EB014D009DC454A89187BD0444A891813:"
    "F0B5C046FFB091429EB014D0C046454A91427BD0444A914203\r\n"
    "SnR:sys\\bin\\frMediaToolbar.dll:4959186DD0414A8918:4A91426DD0414A9142\r\n";

// The label line, present when the captions are turned off.
inline constexpr char kExpectedLabelLine[] =
    "SnR:sys\\bin\\frMediaToolbar.dll:07001000:2F001000\r\n";

// Five different UIDs, one with a lower-case digit, which the script keeps as typed.
inline const SlotTexts kScriptUids = {"11111111", "22222222", "33333333", "44444444", "5555555a"};

// The two slot-table lines for kScriptUids, each UID byte-reversed. The library's second table,
// first in the script, holds the slots in the order 1, 5, 2, 4, 3.
inline constexpr char kExpectedSlotTableLines[] =
    "SnR:sys\\bin\\frMediaToolbar.dll:C3722010C772FFEFA007E1FFE121F9FF8F9526F0:"
    "111111115a555555222222224444444433333333\r\n"
    "SnR:sys\\bin\\frMediaToolbar.dll:C372201099851F1053BB0020E2502710398D0010:"
    "111111112222222233333333444444445a555555\r\n";

// The whole script for kScriptUids, with the label line when `captions_off`.
std::string ExpectedScript(bool captions_off);

// The lines of a script's text, each without its CR LF.
std::vector<std::string> LinesOf(const std::string& script);

}  // namespace slotwright::testing

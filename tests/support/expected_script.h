// The fixed start of the patch script, typed for the tests: four comment lines and the two code
// changes, each line ended by CR LF. The slot-table lines and the label line follow it.
#pragma once

namespace slotwright::testing {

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

}  // namespace slotwright::testing

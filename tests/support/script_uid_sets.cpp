// The typed UID sets and their scripts.
#include "tests/support/script_uid_sets.h"

#include "tests/support/expected_script.h"

namespace slotwright::testing {

// Pairs five UIDs with the slot-table texts a patch script should write for them, and joins a
// set's texts into one whole expected script. Both table texts are typed, not computed, so a wrong
// byte or slot order in the program cannot repeat itself here. In this first set 10208A05 becomes
// 058A2010, second in the first table and third in the second.
const ScriptUidSet kOrdinaryUids = {"ordinary",
                                    {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"},
                                    true,
                                    "E3861F100B000000058A201097AA07AB1FFB0020",
                                    "E3861F10058A20101FFB002097AA07AB0B000000"};
const ScriptUidSet kStockUids = {"stock",
                                 {"102072C3", "101F8599", "2000BB53", "102750E2", "10008D39"},
                                 false,
                                 "C3722010398D001099851F10E250271053BB0020",
                                 "C372201099851F1053BB0020E2502710398D0010"};
const ScriptUidSet kLabelRunUids = {"label run in slot 2",
                                    {"102072C3", "00100007", "2000BB53", "102750E2", "0000000B"},
                                    true,
                                    "C37220100B00000007001000E250271053BB0020",
                                    "C37220100700100053BB0020E25027100B000000"};
// 10000700 reversed is 00070010. It ends the first table, so its 07 00 10 meets the byte after the
// table; in the second table 99 follows it and no run forms.
const ScriptUidSet kLabelRunAcrossEdgeUids = {
    "label run across the first table's end",
    {"102072C3", "101F8599", "2000BB53", "102750E2", "10000700"},
    true,
    "C37220100007001099851F10E250271053BB0020",
    "C372201099851F1053BB0020E250271000070010"};
const ScriptUidSet kFirstTableRunUids = {
    "first table's run in the second",
    {"102072C3", "2000BB53", "10008D39", "102750E2", "101F8599"},
    false,
    "C372201099851F1053BB0020E2502710398D0010",
    "C372201053BB0020398D0010E250271099851F10"};
// Only the first table spells 4A 91 42 6D D0 41 4A 91 42 in one piece, slot 3 giving just the last
// byte. In the second, slot 5 parts slots 1 and 2.
const ScriptUidSet kCodeRunUids = {"code run in slots 1 to 3",
                                   {"6D42914A", "914A41D0", "20000042", "102750E2", "10008D39"},
                                   false,
                                   "4A91426D398D0010D0414A91E250271042000020",
                                   "4A91426DD0414A9142000020E2502710398D0010"};
const ScriptUidSet kZeroUids = {"all zero",
                                {"00000000", "00000000", "00000000", "00000000", "00000000"},
                                true,
                                "0000000000000000000000000000000000000000",
                                "0000000000000000000000000000000000000000"};
const ScriptUidSet kAllOnesUids = {"all FFFFFFFF",
                                   {"FFFFFFFF", "FFFFFFFF", "FFFFFFFF", "FFFFFFFF", "FFFFFFFF"},
                                   false,
                                   "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                                   "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"};
const ScriptUidSet kOtherUids = {"other",
                                 {"2000FB1F", "AB07AA97", "0000000B", "101F86E3", "10208A05"},
                                 false,
                                 "1FFB0020058A201097AA07ABE3861F100B000000",
                                 "1FFB002097AA07AB0B000000E3861F10058A2010"};

// The order of lines counts: the second table's comes before the first's, and the label line is
// last, present only with captions off. Each slot line has 40 digits on both sides of its colon,
// so 20 bytes replace 20.
std::string ExpectedScriptFor(const ScriptUidSet& set) {
  const std::string line_start = "SnR:sys\\bin\\frMediaToolbar.dll:";
  return std::string(kExpectedScriptStart) + line_start +
         "C3722010C772FFEFA007E1FFE121F9FF8F9526F0:" + set.second_table + "\r\n" + line_start +
         "C372201099851F1053BB0020E2502710398D0010:" + set.first_table + "\r\n" +
         (set.captions_off ? kExpectedLabelLine : "");
}

}  // namespace slotwright::testing

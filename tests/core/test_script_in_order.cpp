// The patch script run line after line on a library, for UID sets that feed the script's own runs
// and for the states a library is found in; verdicts typed by hand from a naive model of the tool.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/code_changes.h"
#include "core/patch_check.h"
#include "core/patch_script.h"
#include "core/script_in_order.h"
#include "core/script_safety.h"
#include "tests/support/applied_word_table.h"
#include "tests/support/expected_script.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/library_fixture.h"
#include "tests/support/script_uid_sets.h"

namespace slotwright {
namespace {

using testing::ScriptUidSet;

// The library's path as a script names it.
const char* const kLibraryOnPhone = "sys\\bin\\frMediaToolbar.dll";

// --- a naive model of the phone's tool, apart from the program's search -------------------------

struct ModelLine {
  Bytes search;
  Bytes replacement;
};

// The SnR lines of a script text: the last two fields of each.
std::vector<ModelLine> ModelLines(const std::string& script) {
  std::vector<ModelLine> lines;
  for (const std::string& line : testing::LinesOf(script)) {
    if (line.rfind("SnR:", 0) != 0) continue;
    const std::size_t last = line.rfind(':');
    const std::size_t middle = line.rfind(':', last - 1);
    lines.push_back({testing::HexBytes(line.substr(middle + 1, last - middle - 1)),
                     testing::HexBytes(line.substr(last + 1))});
  }
  return lines;
}

std::vector<std::size_t> NaiveFind(const Bytes& bytes, const Bytes& run) {
  std::vector<std::size_t> offsets;
  for (std::size_t at = 0; at + run.size() <= bytes.size(); ++at) {
    bool same = true;
    for (std::size_t i = 0; i < run.size() && same; ++i) same = bytes[at + i] == run[i];
    if (same) offsets.push_back(at);
  }
  return offsets;
}

// A lenient tool: each line over the first occurrence of its run, a missing run skipped. Gives the
// number of occurrences each line met at its turn.
std::vector<std::size_t> RunNaively(Bytes& bytes, const std::string& script) {
  std::vector<std::size_t> counts;
  for (const ModelLine& line : ModelLines(script)) {
    const std::vector<std::size_t> found = NaiveFind(bytes, line.search);
    counts.push_back(found.size());
    if (!found.empty())
      std::copy(line.replacement.begin(), line.replacement.end(), bytes.begin() + found.front());
  }
  return counts;
}

std::array<std::uint32_t, 5> Words(const SlotTexts& texts) {
  std::array<std::uint32_t, 5> words{};
  for (std::size_t i = 0; i < 5; ++i) words[i] = std::stoul(texts[i], nullptr, 16);
  return words;
}

enum class State { kUntouched, kAfterApply, kAfterThisScript, kAfterOtherScript };

Bytes LibraryIn(State state, const ScriptUidSet& set) {
  Bytes bytes = testing::UnchangedLibrary();
  switch (state) {
    case State::kUntouched:
      break;
    case State::kAfterApply:
      bytes = testing::WithAppliedWords(bytes, Words(set.uids), false, set.captions_off);
      break;
    case State::kAfterThisScript:
      RunNaively(bytes, testing::ExpectedScriptFor(set));
      break;
    case State::kAfterOtherScript:
      RunNaively(bytes, testing::ExpectedScriptFor(testing::kOtherUids));
      break;
  }
  return bytes;
}

// One letter a line, from line 5: Fine, Already applied, Missing, more Than once, Wrong place,
// anOther file.
std::string Letters(const std::vector<LineInOrder>& lines) {
  std::string letters;
  for (const LineInOrder& line : lines) {
    switch (line.verdict) {
      case LineVerdict::kFine:
        letters += 'F';
        break;
      case LineVerdict::kAlreadyApplied:
        letters += 'A';
        break;
      case LineVerdict::kMissing:
        letters += 'M';
        break;
      case LineVerdict::kMoreThanOnce:
        letters += 'T';
        break;
      case LineVerdict::kWrongPlace:
        letters += 'W';
        break;
      case LineVerdict::kAnotherFile:
        letters += 'O';
        break;
    }
  }
  return letters;
}

std::vector<NumberedEdit> EditsOf(const std::string& script) {
  std::vector<NumberedEdit> edits;
  for (const ScriptLine& line : ParseScriptText(script))
    if (line.kind == ScriptLineKind::kEdit) edits.push_back({line.number, line.edit});
  return edits;
}

struct InOrderCase {
  const ScriptUidSet* set;
  State state;
  const char* verdicts;
};

TEST(CheckInOrder, EachLineIsJudgedOnWhatTheLinesBeforeItLeft) {
  using testing::kCodeRunUids, testing::kFirstTableRunUids, testing::kLabelRunUids;
  const State U = State::kUntouched, P = State::kAfterApply, S = State::kAfterThisScript,
              O = State::kAfterOtherScript;
  const InOrderCase cases[] = {
      {&testing::kOrdinaryUids, U, "FFFFF"},
      {&testing::kOrdinaryUids, P, "FFAAA"},
      {&testing::kOrdinaryUids, S, "AAAAA"},
      {&testing::kOrdinaryUids, O, "AAMMF"},
      {&testing::kStockUids, U, "FFFF"},
      {&testing::kStockUids, P, "FFAF"},
      {&testing::kStockUids, S, "AAAF"},
      {&testing::kStockUids, O, "AAMM"},
      // Both slot lines write the label's run: the label line meets it three times.
      {&kLabelRunUids, U, "FFFFT"},
      {&kLabelRunUids, P, "FFAAT"},
      // The lenient tool wrote the label line into slot 2 and left the captions on.
      {&kLabelRunUids, S, "AAAMT"},
      {&kLabelRunUids, O, "AAMMF"},
      // The second table's line writes the first table's run before the first table's line.
      {&kFirstTableRunUids, U, "FFFT"},
      {&kFirstTableRunUids, P, "FFAW"},
      {&kFirstTableRunUids, S, "AAAW"},
      {&kFirstTableRunUids, O, "AAMM"},
      {&kCodeRunUids, U, "FFFF"},
      {&kCodeRunUids, P, "FFAA"},
      {&kCodeRunUids, S, "AAAA"},
      {&kCodeRunUids, O, "AAMM"},
      {&testing::kZeroUids, U, "FFFFF"},
      {&testing::kZeroUids, P, "FFAAA"},
      {&testing::kZeroUids, S, "AAAAA"},
      {&testing::kZeroUids, O, "AAMMF"},
      {&testing::kAllOnesUids, U, "FFFF"},
      {&testing::kAllOnesUids, P, "FFAA"},
      {&testing::kAllOnesUids, S, "AAAA"},
      {&testing::kAllOnesUids, O, "AAMM"},
  };
  for (const InOrderCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.set->name << ", state " << static_cast<int>(c.state));
    const Bytes library = LibraryIn(c.state, *c.set);
    const std::string script = testing::ExpectedScriptFor(*c.set);
    const std::vector<LineInOrder> lines = CheckInOrder(EditsOf(script), library);
    EXPECT_EQ(Letters(lines), c.verdicts);
    // The number of occurrences at each line's turn agrees with the naive tool's.
    Bytes model = library;
    const std::vector<std::size_t> counts = RunNaively(model, script);
    ASSERT_EQ(lines.size(), counts.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(lines[i].found_count, counts[i]) << "line " << lines[i].line_number;
  }
}

std::vector<std::pair<std::size_t, RunPlace>> Spots(const std::vector<RunOccurrence>& found) {
  std::vector<std::pair<std::size_t, RunPlace>> spots;
  for (const RunOccurrence& occurrence : found)
    spots.emplace_back(occurrence.offset, occurrence.place);
  return spots;
}

TEST(CheckInOrder, NamesThePlaceOfEveryOccurrence) {
  using Spot = std::pair<std::size_t, RunPlace>;
  // The label run at its word, in both tables after the slot lines of kLabelRunUids.
  const std::vector<LineInOrder> label = CheckInOrder(
      EditsOf(testing::ExpectedScriptFor(testing::kLabelRunUids)), testing::UnchangedLibrary());
  ASSERT_EQ(label.size(), 5u);
  EXPECT_EQ(Spots(label[4].found), (std::vector<Spot>{{0x5C4, RunPlace::kFirstSlotTable},
                                                      {0xC4C, RunPlace::kLabelWord},
                                                      {0xD08, RunPlace::kSecondSlotTable}}));
  EXPECT_EQ(Spots(label[0].found), (std::vector<Spot>{{0x200, RunPlace::kCode}}));

  // After the script of kCodeRunUids, the second code line's replacement is at the code and in
  // the first table.
  const std::vector<LineInOrder> code =
      CheckInOrder(EditsOf(testing::ExpectedScriptFor(testing::kCodeRunUids)),
                   LibraryIn(State::kAfterThisScript, testing::kCodeRunUids));
  EXPECT_EQ(Spots(code[1].replacement),
            (std::vector<Spot>{{0x300, RunPlace::kCode}, {0x5C0, RunPlace::kFirstSlotTable}}));

  // Runs the script does not know: an icon-block word, and a word in none of the places.
  Bytes library = testing::UnchangedLibrary();
  const Bytes elsewhere = testing::HexBytes("EFBEADDE");
  std::copy(elsewhere.begin(), elsewhere.end(), library.begin() + 0x1000);
  const std::vector<LineInOrder> other =
      CheckInOrder({{1, {kLibraryOnPhone, testing::HexBytes("E8EA0EA8"), std::nullopt}},
                    {2, {kLibraryOnPhone, elsewhere, std::nullopt}}},
                   library);
  ASSERT_EQ(other.size(), 2u);
  EXPECT_EQ(Spots(other[0].found), (std::vector<Spot>{{0xC38, RunPlace::kIconBlock}}));
  EXPECT_EQ(Spots(other[1].found), (std::vector<Spot>{{0x1000, RunPlace::kElsewhere}}));
}

// A code line's run found once, but only inside a slot table, is in the wrong place; a slot line's
// run found once off its table's start is too.
TEST(CheckInOrder, ARunFoundOnceAwayFromItsPlaceIsInTheWrongPlace) {
  const std::vector<NumberedEdit> standard = StandardScriptEdits();
  Bytes library = testing::UnchangedLibrary();
  // The second code run moved into the first slot table.
  const Bytes second_code = testing::HexBytes("4959186DD0414A8918");
  std::fill(library.begin() + 0x300, library.begin() + 0x309, 0x00);
  std::copy(second_code.begin(), second_code.end(), library.begin() + 0x5C2);
  const std::vector<LineInOrder> moved = CheckInOrder({standard[1]}, library);
  EXPECT_EQ(moved[0].verdict, LineVerdict::kWrongPlace);

  Bytes shifted = testing::UnchangedLibrary();
  const Bytes label = testing::HexBytes("07001000");
  std::fill(shifted.begin() + 0xC4C, shifted.begin() + 0xC50, 0x00);
  std::copy(label.begin(), label.end(), shifted.begin() + 0xC4E);
  const std::vector<LineInOrder> off = CheckInOrder({standard[4]}, shifted);
  EXPECT_EQ(off[0].verdict, LineVerdict::kWrongPlace);
}

// Where a run lies is told to the byte: a run that shares only its last byte with a place, or only
// its first, lies in it; one a byte further off does not. Each run is made unique by a marker
// written over the bytes it covers, all but those of the code run, which must stay to be found.
TEST(CheckInOrder, ARunTouchingAPlaceByOneByteLiesInIt) {
  struct Case {
    std::size_t offset;  // of a four-byte run
    RunPlace place;
  };
  const RunPlace E = RunPlace::kElsewhere, F = RunPlace::kFirstSlotTable,
                 S = RunPlace::kSecondSlotTable, L = RunPlace::kLabelWord, C = RunPlace::kCode;
  const Case cases[] = {
      // The first slot table, 0x5C0 to 0x5D3.
      {0x5BC, E},
      {0x5BD, F},
      {0x5D3, F},
      {0x5D4, E},
      // The second slot table, 0xD00 to 0xD13.
      {0xCFC, E},
      {0xCFD, S},
      {0xD13, S},
      {0xD14, E},
      // The label word, 0xC4C to 0xC4F, between icon-block words that end at 0xC3F and start at
      // 0xC58.
      {0xC48, E},
      {0xC49, L},
      {0xC4F, L},
      {0xC50, E},
      // The fixture's second code run, 0x300 to 0x308: a run ending where it starts is not in it.
      {0x2FC, E},
      {0x2FD, C},
      {0x308, C},
      {0x309, E},
      // The last word of the file.
      {0x19FC, E},
  };
  const Bytes marker = {0xDE, 0xAD, 0xBE, 0xEF};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.offset);
    Bytes library = testing::UnchangedLibrary(0x1A00);
    for (std::size_t i = 0; i < 4; ++i) {
      const bool in_code_run = c.offset + i >= 0x300 && c.offset + i < 0x309;
      if (!in_code_run) library[c.offset + i] = marker[i];
    }
    const Bytes run(library.begin() + static_cast<std::ptrdiff_t>(c.offset),
                    library.begin() + static_cast<std::ptrdiff_t>(c.offset + 4));
    const std::vector<LineInOrder> lines =
        CheckInOrder({{1, {kLibraryOnPhone, run, std::nullopt}}}, library);
    ASSERT_EQ(lines[0].found_count, 1u);
    EXPECT_EQ(lines[0].found[0].offset, c.offset);
    EXPECT_EQ(lines[0].found[0].place, c.place);
  }
  // A run that would go one byte past the file's end is not there.
  Bytes library = testing::UnchangedLibrary(0x1A00);
  std::copy(marker.begin(), marker.begin() + 3, library.end() - 3);
  EXPECT_EQ(CheckInOrder({{1, {kLibraryOnPhone, marker, std::nullopt}}}, library)[0].found_count,
            0u);
}

// A line whose run occurs more than once writes over the first occurrence only; the next line
// meets the others. The library is small enough to type whole.
TEST(CheckInOrder, ARunFoundMoreThanOnceIsWrittenAtItsFirstOccurrence) {
  const Bytes library = {0x11, 0x22, 0x33, 0x44, 0x55, 0x11, 0x22, 0x66, 0x11, 0x22, 0x77, 0x88};
  const std::vector<NumberedEdit> edits = {
      {1, {kLibraryOnPhone, {0x11, 0x22}, Bytes{0xAA, 0xBB}}},
      {2, {kLibraryOnPhone, {0x11, 0x22}, Bytes{0xCC, 0xDD}}},
      {3, {kLibraryOnPhone, {0xDD, 0x66}, Bytes{0x99, 0x99}}},
  };
  Bytes after;
  const std::vector<LineInOrder> lines = CheckInOrder(edits, library, &after);
  ASSERT_EQ(lines.size(), 3u);
  const auto offsets = [](const LineInOrder& line) {
    std::vector<std::size_t> list;
    for (const RunOccurrence& occurrence : line.found) list.push_back(occurrence.offset);
    return list;
  };
  EXPECT_EQ(lines[0].verdict, LineVerdict::kMoreThanOnce);
  EXPECT_EQ(offsets(lines[0]), (std::vector<std::size_t>{0, 5, 8}));
  EXPECT_EQ(lines[1].verdict, LineVerdict::kMoreThanOnce);
  EXPECT_EQ(offsets(lines[1]), (std::vector<std::size_t>{5, 8}));
  EXPECT_EQ(lines[2].verdict, LineVerdict::kFine);
  EXPECT_EQ(offsets(lines[2]), (std::vector<std::size_t>{6}));
  EXPECT_EQ(after, (Bytes{0xAA, 0xBB, 0x33, 0x44, 0x55, 0xCC, 0x99, 0x99, 0x11, 0x22, 0x77, 0x88}));

  // A run too common for every occurrence to be kept is still written at its first.
  Bytes ones(10, 0x01);
  const std::vector<LineInOrder> common =
      CheckInOrder({{1, {kLibraryOnPhone, {0x01}, Bytes{0x02}}}}, ones, &after);
  EXPECT_EQ(common[0].found_count, 10u);
  EXPECT_EQ(common[0].found.size(), 8u);
  EXPECT_EQ(after, (Bytes{0x02, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}));
}

// A line for another file is not run on this library: it neither finds nor writes, and the line
// for the library after it still finds its run.
TEST(CheckInOrder, ALineForAnotherFileIsNotRun) {
  const Bytes label_on = testing::HexBytes("07001000");
  const Bytes label_off = testing::HexBytes("2F001000");
  const Bytes library = testing::UnchangedLibrary();
  Bytes after;
  const std::vector<LineInOrder> lines =
      CheckInOrder({{1, {"sys\\bin\\other.dll", label_on, label_off}},
                    {2, {"SYS\\BIN\\FRMEDIATOOLBAR.DLL", label_on, label_off}}},
                   library, &after);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].verdict, LineVerdict::kAnotherFile);
  EXPECT_EQ(lines[0].found_count, 0u);
  EXPECT_EQ(lines[1].verdict, LineVerdict::kFine);
  Bytes expected = library;
  expected[0xC4C] = 0x2F;
  EXPECT_EQ(after, expected);
}

// --- from the UIDs alone ------------------------------------------------------------------------

TEST(ScriptHazards, OnlyScriptsWhoseLinesFeedEachOtherAreUnsafe) {
  struct Case {
    const ScriptUidSet* set;
    bool unsafe;
  };
  const Case cases[] = {
      {&testing::kOrdinaryUids, false},
      {&testing::kStockUids, false},
      {&testing::kLabelRunUids, true},
      {&testing::kFirstTableRunUids, true},
      {&testing::kLabelRunAcrossEdgeUids, true},
      {&testing::kCodeRunUids, false},
      {&testing::kZeroUids, true},
      {&testing::kAllOnesUids, false},
      {&testing::kOtherUids, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set->name);
    EXPECT_EQ(FindScriptHazards(c.set->uids, c.set->captions_off).Unsafe(), c.unsafe);
  }
  // The same UIDs with the captions on carry no label line to feed.
  EXPECT_FALSE(FindScriptHazards(testing::kLabelRunUids.uids, false).Unsafe());
}

TEST(ScriptHazards, NamesTheLinesThatFeedLaterOnesAndThoseThatChangeOnASecondRun) {
  using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;
  const auto pairs = [](const ScriptHazards& hazards) {
    Pairs list;
    for (const RepeatedRun& run : hazards.repeated_runs)
      list.emplace_back(run.writing_line, run.searching_line);
    return list;
  };
  const ScriptHazards label = FindScriptHazards(testing::kLabelRunUids.uids, true);
  EXPECT_EQ(pairs(label), (Pairs{{7, 9}, {8, 9}}));
  // The first run wrote the label line into slot 2: the label word still holds its run.
  EXPECT_EQ(label.lines_changing_again, std::vector<std::size_t>{9});

  const ScriptHazards table = FindScriptHazards(testing::kFirstTableRunUids.uids, false);
  EXPECT_EQ(pairs(table), (Pairs{{7, 8}}));
  // The second run finds the first table's run in the second table and rewrites it.
  EXPECT_EQ(table.lines_changing_again, std::vector<std::size_t>{8});
}

// The bytes beside the slot tables are not known from the UIDs: a later line's run that a slot
// line completes across a table's edge may be there twice, for some neighbouring bytes.
TEST(ScriptHazards, ARunCompletedAcrossATablesEdgeMayBeASecondCopy) {
  struct Triple {
    std::size_t writing_line;
    std::size_t searching_line;
    bool across_edge;
    auto Fields() const {
      const auto& [writing, searching, across] = *this;
      return std::tie(writing, searching, across);
    }
    bool operator==(const Triple& other) const { return Fields() == other.Fields(); }
  };
  struct Case {
    const char* name;
    SlotTexts uids;
    bool captions_off;
    std::vector<Triple> repeated;
  };
  const Case cases[] = {
      // Slot 5 ends the first table with 00 07 00 10: the label run 07 00 10 00 needs one byte
      // after the table.
      {"label run across the first table's end by three bytes",
       {"102072C3", "101F8599", "2000BB53", "102750E2", "10000700"},
       true,
       {{8, 9, true}}},
      {"label run across the first table's end by one byte",
       {"102072C3", "101F8599", "2000BB53", "102750E2", "07123456"},
       true,
       {{8, 9, true}}},
      // 00 00 07 10 at the end: no start of the label run.
      {"the label run's bytes a byte off the end",
       {"102072C3", "101F8599", "2000BB53", "102750E2", "10070000"},
       true,
       {}},
      {"the same UIDs with the captions on",
       {"102072C3", "101F8599", "2000BB53", "102750E2", "10000700"},
       false,
       {}},
      // Slot 1 starts both tables: a first byte 00 may end the label run before either.
      {"label run across both tables' starts by one byte",
       {"10207200", "101F8599", "2000BB53", "102750E2", "10008D39"},
       true,
       {{7, 9, true}, {8, 9, true}}},
      // The first table's run ends in 10: a second table starting with 10 may follow it.
      {"first table's run across the second table's start",
       {"10207210", "101F8599", "2000BB53", "102750E2", "10008D39"},
       false,
       {{7, 8, true}}},
      {"a second table starting with 10 a byte later",
       {"10201072", "101F8599", "2000BB53", "102750E2", "10008D39"},
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Triple> repeated;
    for (const RepeatedRun& run : FindScriptHazards(c.uids, c.captions_off).repeated_runs)
      repeated.push_back({run.writing_line, run.searching_line, run.across_edge});
    EXPECT_EQ(repeated, c.repeated);
  }
}

// --- the code state from the code alone ---------------------------------------------------------

TEST(ClassifyCode, UidsThatSpellACodeRunSayNothingAboutTheCode) {
  const std::pair<State, CodeState> cases[] = {
      {State::kUntouched, CodeState::kStock},
      {State::kAfterApply, CodeState::kStock},
      {State::kAfterThisScript, CodeState::kPatched},
  };
  for (const auto& [state, code] : cases) {
    SCOPED_TRACE(static_cast<int>(state));
    EXPECT_EQ(ClassifyCode(LibraryIn(state, testing::kCodeRunUids)), code);
  }
}

}  // namespace
}  // namespace slotwright

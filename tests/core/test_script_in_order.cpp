// The patch script run line after line on a library, for UID sets that feed the script's own runs
// and for the states a library is found in; verdicts typed by hand from a naive model of the tool.
#include <gtest/gtest.h>

#include <string>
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

// One letter a line, from line 5: Fine, Already applied, Missing, more Than once, Wrong place.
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
      EXPECT_EQ(lines[i].found.size(), counts[i]) << "line " << lines[i].line_number;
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
      CheckInOrder({{1, {"p", testing::HexBytes("E8EA0EA8"), std::nullopt}},
                    {2, {"p", elsewhere, std::nullopt}}},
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

// --- from the UIDs alone ------------------------------------------------------------------------

TEST(ScriptHazards, OnlyScriptsWhoseLinesFeedEachOtherAreUnsafe) {
  struct Case {
    const ScriptUidSet* set;
    bool unsafe;
  };
  const Case cases[] = {
      {&testing::kOrdinaryUids, false}, {&testing::kStockUids, false},
      {&testing::kLabelRunUids, true},  {&testing::kFirstTableRunUids, true},
      {&testing::kCodeRunUids, false},  {&testing::kZeroUids, false},
      {&testing::kAllOnesUids, false},  {&testing::kOtherUids, false},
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

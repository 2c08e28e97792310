// Tests of reading patch scripts and finding their search runs in a library.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/layout.h"
#include "core/patch_check.h"
#include "core/patch_script.h"
#include "tests/support/apply_in_one_call.h"
#include "tests/support/library_fixture.h"

namespace slotwright {
namespace {

using testing::UnchangedLibrary;
using testing::WriteLibraryWords;

// Checks how script text becomes typed lines, how a run of bytes is found in a library, and how
// the two combine to tell whether an edit can still be made. The parsing tests go from line
// endings to single edit lines, then to a script rendered by the program itself and to random
// text. The search tests use small hand-made arrays and a plain scan as the reference. The
// CheckEdit tests run the standard edits against a library fixture, first unchanged, then with new
// words written, then with a search run planted twice. The tables keep each input beside its
// expected result, and SCOPED_TRACE names the failing row.
std::vector<ScriptLineKind> Kinds(const std::vector<ScriptLine>& lines) {
  std::vector<ScriptLineKind> kinds;
  for (const ScriptLine& line : lines) kinds.push_back(line.kind);
  return kinds;
}

// One text and the kind expected for each line it splits into. An empty list of kinds means that
// no line at all may come back, which differs from one blank line.
struct SplitCase {
  const char* name;
  std::string text;
  std::vector<ScriptLineKind> kinds;
};

TEST(ParseScriptText, SplitsOnEveryLineEnding) {
  using K = ScriptLineKind;
  // An ending closes a line and does not open another, so "; a\r\n" is one line. CR LF counts
  // once: in "; a\r\r\n; b" the first CR ends the comment and the CR LF ends an empty line, giving
  // three lines. A comment needs its semicolon in the first column. In the byte-order mark rows
  // the S after \xBF ends the escape; a hex digit there would be read as part of it.
  const SplitCase cases[] = {
      {"empty text", "", {}},
      {"one line without ending", "; a", {K::kComment}},
      {"ending after the last line adds no line", "; a\r\n", {K::kComment}},
      {"CR LF", "; a\r\nSnR:p:01:02\r\n", {K::kComment, K::kEdit}},
      {"LF", "; a\nSnR:p:01:02\n", {K::kComment, K::kEdit}},
      {"CR", "; a\rSnR:p:01:02\r", {K::kComment, K::kEdit}},
      {"CR then CR LF is two endings", "; a\r\r\n; b", {K::kComment, K::kBlank, K::kComment}},
      {"LF CR is two endings", "; a\n\r; b", {K::kComment, K::kBlank, K::kComment}},
      {"blank lines", "\r\n \t\r\n", {K::kBlank, K::kBlank}},
      {"comment after a blank", " ;x", {K::kMalformed}},
      {"UTF-8 byte-order mark at the start",
       "\xEF\xBB\xBFSnR:p:01:02\r\n; b",
       {K::kEdit, K::kComment}},
      {"byte-order mark alone", "\xEF\xBB\xBF", {}},
      {"byte-order mark later is part of the line",
       "; a\r\n\xEF\xBB\xBFSnR:p:01:02",
       {K::kComment, K::kMalformed}},
      {"half a byte-order mark", "\xEF\xBBSnR:p:01:02", {K::kMalformed}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<ScriptLine> lines = ParseScriptText(c.text);
    EXPECT_EQ(Kinds(lines), c.kinds);
    // Numbers start at 1 and count comments and blank lines too, so a number matches the line a
    // user sees in an editor.
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].number, i + 1);
  }
}

// The line is a std::string because one case holds a zero byte. Path, search and replacement are
// compared only when the problem is kNone, so the other rows leave them empty.
struct EditLineCase {
  std::string line;
  ScriptLineProblem problem;
  std::string path;  // for good lines
  Bytes search;
  Bytes replacement;
};

TEST(ParseScriptText, ReadsEditLinesAndNamesWhatIsWrong) {
  using P = ScriptLineProblem;
  // Search and replacement are the last two fields and the path is all between them and the
  // keyword, which lets "c:\sys\x" keep its colon. The rows also fix which problem wins: "01 02"
  // has an odd length of five but is reported as not hex, "SnR::" lacks a field before its search
  // can be empty, and an empty replacement after a one-byte search is a length mismatch. The case
  // with a zero byte gives its length, 5, as the text would otherwise end at that byte.
  const EditLineCase cases[] = {
      {"SnR:sys\\bin\\a.dll:0102:0A0b", P::kNone, "sys\\bin\\a.dll", {1, 2}, {0x0A, 0x0B}},
      {"snr:p:ff:00", P::kNone, "p", {0xFF}, {0x00}},
      {"SNR:p:00:ff", P::kNone, "p", {0x00}, {0xFF}},
      {"SnR:c:\\sys\\x:01:02", P::kNone, "c:\\sys\\x", {1}, {2}},
      {"SnR::01:02", P::kNone, "", {1}, {2}},
      {"SnR:p:0102:0102", P::kNone, "p", {1, 2}, {1, 2}},
      {"Foo:p:01:02", P::kUnknownKeyword, {}, {}, {}},
      {" SnR:p:01:02", P::kUnknownKeyword, {}, {}, {}},
      {"SnRx:p:01:02", P::kUnknownKeyword, {}, {}, {}},
      {"# SnR:p:01:02", P::kUnknownKeyword, {}, {}, {}},
      {std::string("\xFF\x00\x01:p", 5), P::kUnknownKeyword, {}, {}, {}},
      {"SnR", P::kTooFewFields, {}, {}, {}},
      {"SnR:", P::kTooFewFields, {}, {}, {}},
      {"SnR:p:01", P::kTooFewFields, {}, {}, {}},
      {"SnR::", P::kTooFewFields, {}, {}, {}},
      {"SnR:01:02", P::kTooFewFields, {}, {}, {}},
      {"SnR:p:0G:02", P::kSearchNotHex, {}, {}, {}},
      {"SnR:p:01 02:0102", P::kSearchNotHex, {}, {}, {}},
      {"SnR:p:012:02", P::kSearchOddLength, {}, {}, {}},
      {"SnR:p::", P::kEmptySearch, {}, {}, {}},
      {"SnR:p::02", P::kEmptySearch, {}, {}, {}},
      {"SnR:p:01:0X", P::kReplacementNotHex, {}, {}, {}},
      {"SnR:p:01:02 ", P::kReplacementNotHex, {}, {}, {}},
      {"SnR:p:01:020", P::kReplacementOddLength, {}, {}, {}},
      {"SnR:p:0102:03", P::kLengthMismatch, {}, {}, {}},
      {"SnR:p:01:", P::kLengthMismatch, {}, {}, {}},
  };
  for (const EditLineCase& c : cases) {
    SCOPED_TRACE(c.line);
    const std::vector<ScriptLine> lines = ParseScriptText(c.line);
    // The check must stop the test here, since front() on an empty vector is undefined.
    ASSERT_EQ(lines.size(), 1u);
    const ScriptLine& line = lines.front();
    EXPECT_EQ(line.problem, c.problem) << DescribeProblem(line.problem);
    if (c.problem == P::kNone) {
      EXPECT_EQ(line.kind, ScriptLineKind::kEdit);
      EXPECT_EQ(line.edit.library_path, c.path);
      EXPECT_EQ(line.edit.search, c.search);
      EXPECT_EQ(line.edit.replacement, std::optional<Bytes>(c.replacement));
    } else {
      EXPECT_EQ(line.kind, ScriptLineKind::kMalformed);
    }
  }
}

TEST(ParseScriptText, ReadsBackTheScriptThisProgramWrites) {
  // The second UID is in lower case and the third is mostly zeros, so the round trip also covers
  // letter case and leading zeros: 0000000B must come back as 0B 00 00 00.
  const SlotTexts texts = {"101F86E3", "20009a9a", "0000000B", "AB07AA97", "10281234"};
  const std::vector<ScriptLine> lines =
      ParseScriptText(RenderScriptText(BuildPatchScriptLines(texts, /*captions_off=*/true)));
  // Four comment lines and five edits; the ninth line is there only because captions_off is true.
  ASSERT_EQ(lines.size(), 9u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i].kind, ScriptLineKind::kComment);
  for (const NumberedEdit& standard : StandardScriptEdits()) {
    SCOPED_TRACE(standard.line_number);
    // Line numbers start at 1 and indexes at 0, hence the subtraction. at() throws on a number
    // beyond the script where [] would read past the end.
    const ScriptLine& line = lines.at(standard.line_number - 1);
    ASSERT_EQ(line.kind, ScriptLineKind::kEdit) << DescribeProblem(line.problem);
    EXPECT_EQ(line.edit.library_path, standard.edit.library_path);
    EXPECT_EQ(line.edit.search, standard.edit.search);
    // Edits whose replacement depends on the UIDs have none to compare with; the first table's
    // bytes are checked after the loop instead.
    if (standard.edit.replacement) {
      EXPECT_EQ(line.edit.replacement, standard.edit.replacement);
    }
  }
  // The first table's replacement carries the slots in order, each byte-reversed.
  EXPECT_EQ(
      lines[7].edit.replacement,
      std::optional<Bytes>(Bytes{0xE3, 0x86, 0x1F, 0x10, 0x9A, 0x9A, 0x00, 0x20, 0x0B, 0x00,
                                 0x00, 0x00, 0x97, 0xAA, 0x07, 0xAB, 0x34, 0x12, 0x28, 0x10}));
}

TEST(ParseScriptText, AnyBytesGiveOneResultPerLineAndOnlySoundEdits) {
  // Pieces that matter to the reader, and a few bytes that do not, so that every kind of line
  // and every problem turns up.
  const std::string pieces[] = {"SnR",  "snr",         ":",   ":", "0A",
                                "ff",   "F",           "G",   ";", "\r\n",
                                "\n",   "\r",          " ",   "p", std::string(1, '\0'),
                                "\xFF", "\nSnR:p:0A:", "ff\n"};
  // The seed is fixed and the raw generator output is used with a remainder, so a reported round
  // number leads to the same text again. The last two pieces in a row form a full good line,
  // "SnR:p:0A:ff", which makes sound edits turn up often enough.
  std::mt19937 random(2024);
  std::size_t edits = 0;
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    // Takes 0 to 23 pieces. Zero pieces give an empty text, for which both the count below and the
    // parser must arrive at no lines.
    for (std::size_t n = random() % 24; n > 0; --n) text += pieces[random() % std::size(pieces)];
    // Counts the lines separately from the parser: one for each ending, plus one for a last line
    // without an ending. For "p\r\n:" the CR counts one, its LF is skipped, and the colon as last
    // character counts the second. No piece supplies the bytes of a byte-order mark, which this
    // count would not strip.
    std::size_t line_count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n' || text[i] == '\r') {
        ++line_count;
        // Steps over the LF of a CR LF pair; without this the pair would count as two endings.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else if (i + 1 == text.size()) {
        ++line_count;
      }
    }
    const std::vector<ScriptLine> lines = ParseScriptText(text);
    ASSERT_EQ(lines.size(), line_count) << "round " << round;
    for (const ScriptLine& line : lines) {
      if (line.kind == ScriptLineKind::kEdit) {
        ++edits;
        ASSERT_FALSE(line.edit.search.empty());
        ASSERT_TRUE(line.edit.replacement.has_value());
        ASSERT_EQ(line.edit.replacement->size(), line.edit.search.size());
      }
      // A problem is set on malformed lines and on no others, so comments and blank lines must
      // carry kNone as well.
      ASSERT_EQ(line.kind == ScriptLineKind::kMalformed, line.problem != ScriptLineProblem::kNone);
    }
  }
  // Without this, a parser that never returned an edit would pass, because the checks inside the
  // loop would not run.
  EXPECT_GT(edits, 0u);
}

struct OccurrenceCase {
  const char* name;
  Bytes bytes;
  Bytes run;
  std::vector<std::size_t> offsets;
};

TEST(FindAllOccurrences, FindsEveryStartIncludingOverlaps) {
  // An empty run gives no offsets, not one for each position. After a hit the search goes on one
  // byte further, so {7, 7} in four sevens starts at 0, 1 and 2. In {1, 1, 1, 2} the try at 0
  // fails on its third byte and the match at 1 shares bytes with it, so a search that skipped the
  // bytes already compared would miss it.
  const OccurrenceCase cases[] = {
      {"empty run", {1, 2, 3}, {}, {}},
      {"empty bytes", {}, {1}, {}},
      {"run longer than bytes", {1, 2}, {1, 2, 3}, {}},
      {"whole", {1, 2, 3}, {1, 2, 3}, {0}},
      {"at the end", {9, 9, 1, 2}, {1, 2}, {2}},
      {"overlapping", {7, 7, 7, 7}, {7, 7}, {0, 1, 2}},
      {"overlapping at a border", {1, 2, 1, 2, 1, 2, 1}, {1, 2, 1, 2}, {0, 2}},
      {"restart after a partial match", {1, 1, 1, 2}, {1, 1, 2}, {1}},
      {"absent", {1, 2, 3, 4}, {2, 4}, {}},
  };
  for (const OccurrenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindAllOccurrences(c.bytes, c.run), c.offsets);
  }
}

TEST(FindAllOccurrences, AgreesWithAPlainScanOnRandomBytes) {
  std::mt19937 random(12345);
  // The mapping of uniform_int_distribution is left to each standard library, so a failing round
  // repeats with the same library but may hold other bytes with another.
  std::uniform_int_distribution<int> symbol(0, 2);  // few symbols make many partial matches
  for (int round = 0; round < 500; ++round) {
    // Lengths are 0 to 39 for the bytes and 1 to 5 for the run, so some runs are longer than what
    // they are sought in.
    Bytes bytes(random() % 40);
    Bytes run(1 + random() % 5);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(symbol(random));
    for (auto& b : run) b = static_cast<std::uint8_t>(symbol(random));
    std::vector<std::size_t> expected;
    // The sum on the left avoids bytes.size() - run.size(), which is unsigned and would wrap to a
    // huge number for a run longer than the bytes.
    for (std::size_t i = 0; i + run.size() <= bytes.size(); ++i)
      if (std::equal(run.begin(), run.end(), bytes.begin() + i)) expected.push_back(i);
    ASSERT_EQ(FindAllOccurrences(bytes, run), expected) << "round " << round;
  }
}

// However often a run occurs, only the first few offsets are kept; the count is of every one.
TEST(FindFirstOccurrences, KeepsTheFirstOffsetsAndCountsEveryOccurrence) {
  struct Case {
    const char* name;
    // The limit passed in, which bounds the offsets but not the count: with 0 the list is empty
    // and the count is still 9.
    std::size_t kept;
    std::vector<std::size_t> offsets;
    std::size_t count;
  };
  // Nine overlapping copies of {7, 7} in ten bytes of 7.
  const Bytes sevens(10, 7);
  const Case cases[] = {
      {"none kept", 0, {}, 9},
      {"one kept", 1, {0}, 9},
      {"one fewer than there are", 8, {0, 1, 2, 3, 4, 5, 6, 7}, 9},
      {"as many as there are", 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 9},
      {"more than there are", 10, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FirstOccurrences found = FindFirstOccurrences(sevens, {7, 7}, c.kept);
    EXPECT_EQ(found.offsets, c.offsets);
    EXPECT_EQ(found.count, c.count);
  }
  // A run that ends with the bytes is counted, one that would run past them is not.
  EXPECT_EQ(FindFirstOccurrences({1, 2, 3, 4}, {3, 4}, 8).count, 1u);
  // The 4 matches the last byte, but no byte is left to compare with the 5.
  EXPECT_EQ(FindFirstOccurrences({1, 2, 3, 4}, {4, 5}, 8).count, 0u);
}

// A script line is for the library only when its path is the library's on the phone, in any
// letter case; every other path is another file, however close.
TEST(NamesTheLibrary, OnlyTheLibrarysPathOnThePhoneInAnyLetterCase) {
  // Only letter case is ignored. A forward slash, a leading backslash, a drive or a trailing blank
  // each makes the path a different one.
  const std::pair<const char*, bool> cases[] = {
      {"sys\\bin\\frMediaToolbar.dll", true},
      {"SYS\\BIN\\FRMEDIATOOLBAR.DLL", true},
      {"sys\\bin\\frmediatoolbar.dll", true},
      {"Sys\\Bin\\FrMediaToolBar.Dll", true},
      {"", false},
      {"frMediaToolbar.dll", false},
      {"sys/bin/frMediaToolbar.dll", false},
      {"\\sys\\bin\\frMediaToolbar.dll", false},
      {"c:\\sys\\bin\\frMediaToolbar.dll", false},
      {"sys\\bin\\frMediaToolbar.dl", false},
      {"sys\\bin\\frMediaToolbar.dll ", false},
      {"sys\\bin\\xfrMediaToolbar.dll", false},
      {"sys\\bin\\frMediaToolbar.dll.bak", false},
      {"sys\\bin\\other.dll", false},
  };
  for (const auto& [path, library] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(NamesTheLibrary(path), library);
  }
}

TEST(CheckEdit, FindsEveryStandardEditOnceInAnUnchangedLibrary) {
  const Bytes library = UnchangedLibrary();
  const std::vector<NumberedEdit> edits = StandardScriptEdits();
  // These stand in the order of the edits, not of the file, so 0xD00 comes before 0x5C0 and each
  // index pairs an offset with its edit.
  const std::vector<std::size_t> expected_offsets = {
      testing::kFirstCodeRunOffset, testing::kSecondCodeRunOffset, 0xD00, 0x5C0, 0xC4C};
  ASSERT_EQ(edits.size(), expected_offsets.size());
  for (std::size_t i = 0; i < edits.size(); ++i) {
    SCOPED_TRACE(edits[i].line_number);
    const EditCheck check = CheckEdit(edits[i].edit, library);
    EXPECT_EQ(check.search_offsets, std::vector<std::size_t>{expected_offsets[i]});
    EXPECT_TRUE(check.FoundOnce());
    EXPECT_FALSE(check.AlreadyApplied());
  }
}

TEST(CheckEdit, TellsAnEditAlreadyMadeFromOneThatCannotBeMade) {
  Bytes library = UnchangedLibrary();
  WriteLibraryWords(library, {0x101F86E3, 0x20009A9A, 0xB, 0xAB07AA97, 0x10281234},
                    ApplyOptions{/*mbm_icons=*/false, /*captions_off=*/true});
  const std::vector<NumberedEdit> edits = StandardScriptEdits();

  // The last edit is the captions line. Writing with captions_off has already put its replacement
  // at 0xC4C, so the search is gone and the replacement is found in the same place.
  const EditCheck label = CheckEdit(edits.back().edit, library);
  EXPECT_TRUE(label.search_offsets.empty());
  EXPECT_TRUE(label.AlreadyApplied());
  EXPECT_EQ(label.replacement_offsets, std::vector<std::size_t>{0xC4C});

  // The slot tables' lines carry no known replacement, so changed tables are simply not found.
  for (std::size_t i : {2u, 3u}) {
    const EditCheck table = CheckEdit(edits[i].edit, library);
    EXPECT_TRUE(table.search_offsets.empty());
    EXPECT_FALSE(table.AlreadyApplied());
  }

  // Neither run occurs in the library, which separates an edit that cannot be made from one
  // already made.
  const ScriptEdit nowhere{"p", {0xDE, 0xAD, 0xBE, 0xEF}, Bytes{0xFE, 0xED, 0xFA, 0xCE}};
  const EditCheck absent = CheckEdit(nowhere, library);
  EXPECT_TRUE(absent.search_offsets.empty());
  EXPECT_FALSE(absent.AlreadyApplied());
}

TEST(CheckEdit, SearchFoundTwiceIsNotFoundOnce) {
  Bytes library = UnchangedLibrary();
  // Copies the edit: the vector returned here is gone at the end of the statement, and a reference
  // into it would dangle.
  const ScriptEdit label = StandardScriptEdits().back().edit;
  // Overwrites bytes in place without inserting any, so the original run keeps its offset 0xC4C
  // and the size stays the same.
  std::copy(label.search.begin(), label.search.end(), library.begin() + 0x10);
  const EditCheck check = CheckEdit(label, library);
  EXPECT_EQ(check.search_offsets, (std::vector<std::size_t>{0x10, 0xC4C}));
  EXPECT_FALSE(check.FoundOnce());
  EXPECT_FALSE(check.AlreadyApplied());
}

}  // namespace
}  // namespace slotwright

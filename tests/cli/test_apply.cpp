// slotwright-cli apply: the words it writes, the backup it keeps, the layouts it refuses, and
// --dry-run's list of the words that would change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/library_apply.h"
#include "core/word_access.h"
#include "tests/cli/cli_messages.h"
#include "tests/cli/cli_runner.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/applied_word_table.h"
#include "tests/support/applied_words.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::Applied;
using testing::CliRun;
using testing::FolderSnapshot;
using testing::kFixtureUids;
using testing::kLibraryName;
using testing::kNewUids;
using testing::kNewUidWords;
using testing::Lines;
using testing::ReadFile;
using testing::RunTool;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;
using testing::WithWord;
using testing::WriteLibrary;

// Each test writes a library into a temporary folder, runs `apply` through RunTool, then checks
// the exit status, the printed text or what is left on disk. Where words are written, the file is
// compared with the typed table of applied words, so the expected bytes do not come from the
// command itself. To show that nothing was written, a snapshot of the folder, taken once the
// library is in place, is compared after the run; the library's old date makes a rewrite with
// equal bytes show as well.
struct ApplyCase {
  std::vector<std::string> flags;
  ApplyOptions options;
};

// Two flags give four cases, and the last passes them in the opposite order to the fields of
// ApplyOptions, which must make no difference. Each case has a folder of its own, because the
// first apply leaves a backup that would change the next message from "kept it as it was in" to
// "stays as it was".
TEST(CliApply, WritesTheSixtyNineWordsAndNothingElse) {
  const ApplyCase cases[] = {
      {{}, {false, false}},
      {{"--mbm-icons"}, {true, false}},
      {{"--captions-off"}, {false, true}},
      {{"--captions-off", "--mbm-icons"}, {true, true}},
  };
  const Bytes unchanged = UnchangedLibrary();
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags));
    TempFolder folder;
    const std::filesystem::path library = WriteLibrary(folder, unchanged);
    std::vector<std::string> arguments = {"apply", library.string(), "--uids", kNewUids};
    arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());

    const CliRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "wrote " + library.string() + "; kept it as it was in " + library.string() +
                           ".bak\n");
    EXPECT_EQ(run.err, "");

    const Bytes after = ReadFile(library);
    EXPECT_TRUE(testing::IsAppliedTo(after, unchanged, kNewUidWords, c.options.mbm_icons,
                                     c.options.captions_off));
    // The first apply keeps the library as it was.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{kLibraryName, "frMediaToolbar.dll.bak"}));
    EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), unchanged);

    // Applying the same again changes nothing more, and the backup keeps the oldest copy.
    EXPECT_EQ(RunTool(arguments).status, 0);
    EXPECT_EQ(ReadFile(library), after);
    EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), unchanged);
  }
}

// The second apply starts from a file that already holds the mediabar.mbm words and the
// captions-off value, and it must write the other choice rather than leave those words alone. The
// expected result is therefore the unchanged library with the fixture's UIDs and both options
// false.
TEST(CliApply, TheIconAndCaptionChoicesOfAnEarlierApplyAreUndoneWithoutTheFlags) {
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  // ASSERT ends the test here on failure, since the second apply would then have nothing to undo.
  ASSERT_EQ(
      RunTool({"apply", library.string(), "--uids", kNewUids, "--mbm-icons", "--captions-off"})
          .status,
      0);
  ASSERT_EQ(RunTool({"apply", library.string(), "--uids", kFixtureUids}).status, 0);
  // The background.mif icons and the captions' value are back, read from the file's words.
  EXPECT_TRUE(testing::IsAppliedTo(ReadFile(library), UnchangedLibrary(), testing::kFixtureUidWords,
                                   false, false));
}

struct UnknownLayoutCase {
  const char* name;
  Bytes library;
  // The middle of the refusal, set between "frMediaToolbar.dll: " and "; writing could damage it".
  std::string why;
};

TEST(CliApply, ALibraryOfAnotherLayoutIsRefusedUnlessForced) {
  const std::string label_why = "the label word at 0xC4C holds neither captions value";
  const std::string icons_why = "the icon-source signature words hold neither icon variant";
  // The starting point of the mixed cases: its icon words are all of the mediabar.mbm variant and
  // its label word is the captions-on one, so a case breaks only the words it sets.
  const Bytes mbm = Applied(kNewUidWords, {true, false});
  // The signature words must agree on one variant. Writing background.mif's 0x1F7C at 0x1790 into
  // the mediabar.mbm library leaves a mixture that matches neither, so the icon reason is given.
  // When the label word is set to 0 as well, the two reasons are joined by " and ", the label
  // first.
  const UnknownLayoutCase cases[] = {
      {"label word of another value", WithWord(UnchangedLibrary(), 0xC4C, 0x00100008), label_why},
      {"first signature word of another value", WithWord(UnchangedLibrary(), 0xC38, 0x4770B510),
       icons_why},
      {"mediabar.mbm signature with one background.mif word", WithWord(mbm, 0x1790, 0x1F7C),
       icons_why},
      {"both", WithWord(WithWord(mbm, 0xC9C, 0x20009A93), 0xC4C, 0),
       label_why + " and " + icons_why},
  };
  for (const UnknownLayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path library = WriteLibrary(folder, c.library);
    const FolderSnapshot before = SnapshotOf(folder.path());
    const std::vector<std::string> arguments = {"apply", library.string(), "--uids", kNewUids,
                                                "--captions-off"};

    const CliRun refused = RunTool(arguments);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(
        refused.err,
        "slotwright-cli: the file does not look like a known version of frMediaToolbar.dll: " +
            c.why + "; writing could damage it (--force writes anyway)\n");
    EXPECT_TRUE(SnapshotOf(folder.path()) == before);

    // The forced run repeats the refused command with one more flag, on the file that the snapshot
    // has just shown to be untouched.
    std::vector<std::string> forced = arguments;
    forced.push_back("--force");
    // Without --mbm-icons the forced apply writes the background.mif words even over a library
    // that held mediabar.mbm ones, hence false for the icons and true for the captions below.
    const CliRun written = RunTool(forced);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.err, "");
    // Every word of the known layout is written, so the library is of that layout again.
    EXPECT_TRUE(testing::IsAppliedTo(ReadFile(library), c.library, kNewUidWords, false, true));
  }
}

// The folder must hold the library alone afterwards, which rules out a left-over temporary file as
// well as a backup.
TEST(CliApply, NoBackupKeepsNoCopyOfTheLibrary) {
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  const CliRun run = RunTool({"apply", library.string(), "--uids", kNewUids, "--no-backup"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(
      testing::IsAppliedTo(ReadFile(library), UnchangedLibrary(), kNewUidWords, false, false));
  EXPECT_EQ(folder.Names(), std::vector<std::string>{kLibraryName});
}

struct DryRunCase {
  const char* name;
  Bytes library;
  std::vector<std::string> arguments;  // after "apply LIB"
  // One line for each word to change, by rising offset: the offset, the value in the file and the
  // value apply would write, each as eight hexadecimal digits. Empty when nothing would change.
  std::string out;
};

TEST(CliApplyDryRun, PrintsTheWordsThatWouldChangeAndWritesNothing) {
  const std::vector<std::string> fixture_uids = {"--uids", kFixtureUids};
  // The second-table words listed from 0xD04 up take slots 5, 2, 4 and 3. A new UID for slot 3
  // therefore gives two lines, 0x5C8 in the first table and 0xD10 in the second, and
  // --captions-off adds the label word at 0xC4C: six lines in all. A library that already holds
  // the wanted words gives no line and still exits with 0. With the label word at 0 the layout is
  // unknown, so that case needs --force even though nothing is written.
  const DryRunCase cases[] = {
      // Only the second table differs: an unchanged library holds code there.
      {"the library's own UIDs", UnchangedLibrary(), fixture_uids,
       Lines({"00000D04 EFFF72C7 10008D39", "00000D08 FFE107A0 101F8599",
              "00000D0C FFF921E1 102750E2", "00000D10 F026958F 2000BB53"})},
      {"slot 3 and the captions",
       UnchangedLibrary(),
       {"--uids", "102072C3,101F8599,0000000b,102750E2,10008D39", "--captions-off"},
       Lines({"000005C8 2000BB53 0000000B", "00000C4C 00100007 0010002F",
              "00000D04 EFFF72C7 10008D39", "00000D08 FFE107A0 101F8599",
              "00000D0C FFF921E1 102750E2", "00000D10 F026958F 0000000B"})},
      {"a library already written so",
       Applied(kNewUidWords, {false, true}),
       {"--uids", kNewUids, "--captions-off"},
       ""},
      {"another layout, forced",
       WithWord(Applied(kNewUidWords, {false, false}), 0xC4C, 0),
       {"--uids", kNewUids, "--force"},
       Lines({"00000C4C 00000000 00100007"})},
  };
  for (const DryRunCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path library = WriteLibrary(folder, c.library);
    const FolderSnapshot before = SnapshotOf(folder.path());
    std::vector<std::string> arguments = {"apply", library.string()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.push_back("--dry-run");
    const CliRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    // The folder's own time shows that no temporary file came and went either.
    EXPECT_TRUE(SnapshotOf(folder.path()) == before);
  }
}

// The expected text is computed here instead of typed: the table of applied words is laid against
// the unchanged library, and each word whose value differs becomes one line.
TEST(CliApplyDryRun, ListsEveryWordThatDiffersFromTheWordsApplyWrites) {
  for (const ApplyOptions options :
       {ApplyOptions{false, false}, ApplyOptions{true, false}, ApplyOptions{true, true}}) {
    SCOPED_TRACE(::testing::Message()
                 << "mbm " << options.mbm_icons << ", captions off " << options.captions_off);
    TempFolder folder;
    const Bytes unchanged = UnchangedLibrary();
    const std::filesystem::path library = WriteLibrary(folder, unchanged);
    std::vector<std::string> arguments = {"apply", library.string(), "--uids", kNewUids,
                                          "--dry-run"};
    if (options.mbm_icons) arguments.push_back("--mbm-icons");
    if (options.captions_off) arguments.push_back("--captions-off");
    const CliRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 0) << run.err;

    std::vector<testing::PlacedWord> words =
        testing::ExpectedAppliedWords(kNewUidWords, options.mbm_icons, options.captions_off);
    // The command prints by rising offset, so the words are put in that order before the lines are
    // joined.
    std::sort(words.begin(), words.end(),
              [](const auto& a, const auto& b) { return a.offset < b.offset; });
    std::string expected;
    for (const testing::PlacedWord& word : words) {
      const std::uint32_t old_value = LoadWordLE(unchanged, word.offset);
      // A word that already has its value gives no line. With captions left on, 0xC4C holds
      // 00100007 before and after and is skipped; with them off it gives "00000C4C 00100007
      // 0010002F".
      if (old_value == word.value) continue;
      // Three groups of eight digits, two spaces, the line's end and the closing null take 28
      // characters, so a line fits without being cut. The casts give %X the unsigned int it
      // requires.
      char line[32];
      std::snprintf(line, sizeof line, "%08X %08X %08X\n", static_cast<unsigned>(word.offset),
                    static_cast<unsigned>(old_value), static_cast<unsigned>(word.value));
      expected += line;
    }
    EXPECT_EQ(run.out, expected);
  }
}

TEST(CliApplyDryRun, RefusesWhatApplyRefuses) {
  const Bytes other_layout = WithWord(UnchangedLibrary(), 0xC4C, 0);
  struct Case {
    const char* name;
    Bytes library;
    std::string uids;
    std::string err;
  };
  // "B" has one character and fails the length rule, whose message names no slot. "0000000G" has
  // the right length and fails on its last digit, and as the third UID it is reported as slot 3.
  // Both of these libraries are of the known layout, so the UID text alone causes the refusal.
  const Case cases[] = {
      {"another layout", other_layout, kNewUids,
       "slotwright-cli: the file does not look like a known version of frMediaToolbar.dll: the "
       "label word at 0xC4C holds neither captions value; writing could damage it (--force "
       "writes anyway)\n"},
      {"an incomplete UID", UnchangedLibrary(), "101F86E3,20009A9A,B,AB07AA97,10281234",
       testing::ErrorLine(testing::kIncompleteUidMessage)},
      {"a UID that is not hexadecimal", UnchangedLibrary(),
       "101F86E3,20009A9A,0000000G,AB07AA97,10281234",
       "slotwright-cli: slot 3: \"0000000G\" is not 8 hexadecimal digits\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path library = WriteLibrary(folder, c.library);
    const FolderSnapshot before = SnapshotOf(folder.path());
    const CliRun run = RunTool({"apply", library.string(), "--uids", c.uids, "--dry-run"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_TRUE(SnapshotOf(folder.path()) == before);
  }
}

// Apply's one line names the library written and what keeps it as it was, as text or as data.
TEST(CliApply, SaysWhichLibraryItWroteAndWhetherABackupKeepsIt) {
  struct Case {
    const char* name;
    bool earlier_backup;  // a copy of the library from an earlier apply is beside it
    std::vector<std::string> flags;
    std::string out;  // LIB: the library's path
  };
  // The wording follows what is beside the library as well as the flag: with an earlier backup
  // present, --no-backup gives the same line as a later apply. As data the three outcomes are
  // "made", "kept" and "none", and "none" goes with a null backup_file.
  const Case cases[] = {
      {"the first apply", false, {}, "wrote LIB; kept it as it was in LIB.bak\n"},
      {"a later apply", true, {}, "wrote LIB; the backup LIB.bak stays as it was\n"},
      {"no backup asked for", false, {"--no-backup"}, "wrote LIB; no backup kept\n"},
      {"no backup asked for, an earlier one there",
       true,
       {"--no-backup"},
       "wrote LIB; the backup LIB.bak stays as it was\n"},
      {"the first apply, as data",
       false,
       {"--json"},
       R"({"library":"LIB","backup":"made","backup_file":"LIB.bak"})"
       "\n"},
      {"a later apply, as data",
       true,
       {"--json"},
       R"({"library":"LIB","backup":"kept","backup_file":"LIB.bak"})"
       "\n"},
      {"no backup, as data",
       false,
       {"--no-backup", "--json"},
       R"({"library":"LIB","backup":"none","backup_file":null})"
       "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
    // The earlier backup holds the same bytes as the library, so apply accepts it as a copy and
    // goes on.
    if (c.earlier_backup) WriteLibrary(folder, UnchangedLibrary(), "frMediaToolbar.dll.bak");
    std::vector<std::string> arguments = {"apply", library.string(), "--uids", kNewUids};
    arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
    const CliRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    // In JSON, a backslash of a Windows path is written twice.
    std::string named = library.string();
    // Output that starts with a brace is the JSON form. After each insertion the search moves on
    // by two, past the new backslash and the old one; a step of one would find the old one again
    // without end.
    if (c.out.front() == '{')
      for (std::size_t at = named.find('\\'); at != std::string::npos;
           at = named.find('\\', at + 2))
        named.insert(at, 1, '\\');
    std::string out = c.out;
    // The search resumes after the inserted path, so a path that itself contains "LIB" is not
    // replaced again. The key "library" is left alone because the match is case-sensitive, and
    // LIB.bak becomes the path followed by .bak.
    for (std::size_t at = out.find("LIB"); at != std::string::npos;
         at = out.find("LIB", at + named.size()))
      out.replace(at, 3, named);
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, "");
  }
  // A dry run keeps its own output, so it takes no --json.
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  const CliRun both =
      RunTool({"apply", library.string(), "--uids", kNewUids, "--dry-run", "--json"});
  // Flags that cannot be combined give status 2, while the refusals tested above give 1. The
  // folder then holds no backup, so no first apply took place.
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{kLibraryName});
}

}  // namespace
}  // namespace slotwright

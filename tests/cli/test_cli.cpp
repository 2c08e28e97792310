// Tests of slotwright-cli, run in-process on real files in temporary folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/layout.h"
#include "core/library_apply.h"
#include "core/patch_script.h"
#include "core/word_access.h"
#include "platform/program_folder.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/applied_word_table.h"
#include "tests/support/expected_script.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::CurrentFolderScope;
using testing::FolderSnapshot;
using testing::ReadFile;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;

using testing::CliRun;
using testing::RunTool;

// Runs the command line tool inside the test process on libraries, scripts and lists in temporary
// folders, and compares exit status, output, error text and the resulting files. Status 0 stands
// for success, 1 for work that was refused, failed or found something not fine, and 2 for mistakes
// in the arguments. Library bytes are built in memory, written with an old date, handed to the
// tool and then read back or compared with a folder snapshot. Such a snapshot has to be taken
// after the last step of the setup and before the run it judges.
constexpr char kLibraryName[] = "frMediaToolbar.dll";
// The fixture's own slot words, so that applying them leaves the first table as it was.
constexpr char kFixtureUids[] = "102072C3,101F8599,2000BB53,102750E2,10008D39";
// The letter case is mixed on purpose: show prints these UIDs in capitals, while the patch script
// keeps the letters as they were typed.
constexpr char kNewUids[] = "101F86E3,20009a9a,0000000B,AB07AA97,10281234";
// The values of kNewUids in slot order. The two have to be changed together, and so do the texts
// in this file that spell these UIDs out.
const std::array<std::uint32_t, kSlotCount> kNewUidWords = {0x101F86E3, 0x20009A9A, 0xB, 0xAB07AA97,
                                                            0x10281234};

// Writes a library and dates it in the past, so that any rewrite shows in its time.
std::filesystem::path WriteLibrary(const TempFolder& folder, const Bytes& bytes,
                                   const std::string& name = kLibraryName) {
  const std::filesystem::path path = folder.Write(name, bytes);
  // The date is set after the write, because the write itself would set it to the present. Two
  // days are far more than the coarseness of any common file system's clock.
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
  return path;
}

// The last line gets its newline too, so an expected output also pins the newline at the very end.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// --- show ---------------------------------------------------------------------------------------

struct ShowCase {
  const char* name;
  Bytes library;
  // The whole expected output of show, compared byte for byte; `json` is the same state as printed
  // with --json.
  std::string plain;
  std::string json;
};

// Uses the core's own WriteLibraryWords, which suits a starting state. What the tool itself writes
// is judged by testing::IsAppliedTo instead. The options are given as mbm_icons first, then
// captions_off.
Bytes Applied(const std::array<std::uint32_t, kSlotCount>& uids, ApplyOptions options) {
  Bytes bytes = UnchangedLibrary();
  WriteLibraryWords(bytes, uids, options);
  return bytes;
}

// Works on its own copy, so calls can be nested and the caller's bytes stay as they were. The word
// is stored low byte first: 0x00100007 becomes 07 00 10 00.
Bytes WithWord(Bytes bytes, std::uint32_t offset, std::uint32_t value) {
  StoreWordLE(bytes, offset, value);
  return bytes;
}

// `bytes` with the run typed in hexadecimal written at `offset`.
Bytes WithRun(Bytes bytes, std::size_t offset, const std::string& hex) {
  const Bytes run = testing::HexBytes(hex);
  // Overwrites bytes in place and leaves the length alone, so the run has to end within `bytes`;
  // nothing here checks that.
  std::copy(run.begin(), run.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  return bytes;
}

// The patch script's replacements of its two code runs, as the patching tool writes them.
Bytes WithCodeLine5Patched(Bytes bytes) {
  return WithRun(std::move(bytes), testing::kFirstCodeRunOffset,
                 "F0B5C046FFB091429EB014D0C046454A91427BD0444A914203");
}
Bytes WithCodeLine6Patched(Bytes bytes) {
  return WithRun(std::move(bytes), testing::kSecondCodeRunOffset, "4A91426DD0414A9142");
}

TEST(CliShow, PrintsTheLoadedStatePlainAndAsJson) {
  // Both options on: the icons from the mbm variant and the captions off. Later cases damage this
  // state in one word or in the code.
  const Bytes all_mbm = Applied(kNewUidWords, {true, true});
  // The four states are told apart here. An unexpected label word makes captions and layout
  // unknown; one icon signature word out of four taken from the other variant turns the icons to
  // other and the layout to unknown. The code has no part in the layout: with one of its two runs
  // changed the code is unknown while the layout stays known.
  const ShowCase cases[] = {
      {"unchanged library", UnchangedLibrary(),
       Lines({"slot1 102072C3", "slot2 101F8599", "slot3 2000BB53", "slot4 102750E2",
              "slot5 10008D39", "captions on", "icons other", "layout known", "code stock"}),
       R"({"slots":["102072C3","101F8599","2000BB53","102750E2","10008D39"],)"
       R"("captions":"on","icons":"other","layout":"known","code":"stock"})"
       "\n"},
      {"applied with both options", all_mbm,
       Lines({"slot1 101F86E3", "slot2 20009A9A", "slot3 0000000B", "slot4 AB07AA97",
              "slot5 10281234", "captions off", "icons mbm", "layout known", "code stock"}),
       R"({"slots":["101F86E3","20009A9A","0000000B","AB07AA97","10281234"],)"
       R"("captions":"off","icons":"mbm","layout":"known","code":"stock"})"
       "\n"},
      {"label word neither value", WithWord(UnchangedLibrary(), kLabelWordOffset, 0),
       Lines({"slot1 102072C3", "slot2 101F8599", "slot3 2000BB53", "slot4 102750E2",
              "slot5 10008D39", "captions unknown", "icons other", "layout unknown", "code stock"}),
       R"({"slots":["102072C3","101F8599","2000BB53","102750E2","10008D39"],)"
       R"("captions":"unknown","icons":"other","layout":"unknown","code":"stock"})"
       "\n"},
      {"last signature word missing",
       WithWord(all_mbm, kIconBlock[kIconSignatureRows[3]].offset,
                kIconBlock[kIconSignatureRows[3]].mif_icons),
       Lines({"slot1 101F86E3", "slot2 20009A9A", "slot3 0000000B", "slot4 AB07AA97",
              "slot5 10281234", "captions off", "icons other", "layout unknown", "code stock"}),
       R"({"slots":["101F86E3","20009A9A","0000000B","AB07AA97","10281234"],)"
       R"("captions":"off","icons":"other","layout":"unknown","code":"stock"})"
       "\n"},
      {"code changed by the patch script",
       WithCodeLine6Patched(WithCodeLine5Patched(UnchangedLibrary())),
       Lines({"slot1 102072C3", "slot2 101F8599", "slot3 2000BB53", "slot4 102750E2",
              "slot5 10008D39", "captions on", "icons other", "layout known", "code patched"}),
       R"({"slots":["102072C3","101F8599","2000BB53","102750E2","10008D39"],)"
       R"("captions":"on","icons":"other","layout":"known","code":"patched"})"
       "\n"},
      {"one code change made, the other not", WithCodeLine5Patched(all_mbm),
       Lines({"slot1 101F86E3", "slot2 20009A9A", "slot3 0000000B", "slot4 AB07AA97",
              "slot5 10281234", "captions off", "icons mbm", "layout known", "code unknown"}),
       R"({"slots":["101F86E3","20009A9A","0000000B","AB07AA97","10281234"],)"
       R"("captions":"off","icons":"mbm","layout":"known","code":"unknown"})"
       "\n"},
  };
  // A fresh folder for each case. Both forms of show read the same file, so a difference between
  // them comes from the printing alone.
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path library = WriteLibrary(folder, c.library);
    const CliRun plain = RunTool({"show", library.string()});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, c.plain);
    EXPECT_EQ(plain.err, "");
    const CliRun json = RunTool({"show", library.string(), "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, c.json);
  }
}

// The UIDs of show's lines "slot1 ..." to "slot5 ...", as apply --uids takes them.
std::string UidsOfShown(const std::string& shown) {
  // Walks the output line by line. For "slot1 102072C3" the prefix is 6 characters long and the
  // newline is at 14, so 14 - 0 - 6 = 8 characters are taken and the next line starts at 15. Lines
  // after slot5 are not looked at.
  std::string uids;
  std::size_t line_start = 0;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::string prefix = "slot" + std::to_string(slot) + " ";
    // A wrong prefix is reported with the whole output, since the offsets below mean something
    // only when the slot lines come first and in order.
    EXPECT_EQ(shown.compare(line_start, prefix.size(), prefix), 0) << shown;
    const std::size_t line_end = shown.find('\n', line_start);
    // A comma goes before each UID but the first, because apply takes a comma at the end for a
    // sixth UID and refuses the list.
    uids += (slot == 1 ? "" : ",") +
            shown.substr(line_start + prefix.size(), line_end - line_start - prefix.size());
    line_start = line_end + 1;
  }
  return uids;
}

// Output of one command is input of another: show has to print all 8 digits, since apply refuses a
// shorter UID. The value 0xB therefore has to come out as 0000000B, and 0 as 00000000.
TEST(CliShow, ItsUidsFeedApply) {
  // UIDs with leading zeros, which the window shows without them.
  const std::array<std::uint32_t, kSlotCount> uids = {0xB, 0x00A0000F, 0x1, 0x0, 0x0FFFFFFF};
  TempFolder from_folder;
  // Applied with the mbm icons and captions on, so the later apply calls need --mbm-icons and no
  // --captions-off to arrive at the same words.
  const std::filesystem::path from = WriteLibrary(from_folder, Applied(uids, {true, false}));
  const CliRun shown = RunTool({"show", from.string()});
  ASSERT_EQ(shown.status, 0) << shown.err;
  const std::string shown_uids = UidsOfShown(shown.out);
  EXPECT_EQ(shown_uids, "0000000B,00A0000F,00000001,00000000,0FFFFFFF");

  // Fed back, they change nothing in their own library and give another the same slots.
  const CliRun again =
      RunTool({"apply", from.string(), "--uids", shown_uids, "--mbm-icons", "--dry-run"});
  EXPECT_EQ(again.status, 0) << again.err;
  // An empty dry run means that not a single word would change, in either slot table or in the
  // icon and label words.
  EXPECT_EQ(again.out, "");
  TempFolder to_folder;
  const std::filesystem::path to = WriteLibrary(to_folder, UnchangedLibrary());
  const CliRun applied = RunTool({"apply", to.string(), "--uids", shown_uids, "--mbm-icons"});
  EXPECT_EQ(applied.status, 0) << applied.err;
  // Both libraries started from the same fixture bytes, so equal UIDs and options have to give
  // files equal in every byte, not just in the slots.
  EXPECT_EQ(ReadFile(to), ReadFile(from));
}

// --- refusals and failures leave the library alone ---------------------------------------------

TEST(CliRefusals, AMissingLibraryGivesTheOpenErrorAndCreatesNothing) {
  TempFolder folder;
  // Has to last through the loop: the relative name is looked up in the current folder, and a file
  // created by mistake would land in the folder examined below.
  CurrentFolderScope in_folder(folder.path());
  // Built from current_path() and not from folder.path(), because the system may spell the same
  // folder differently, for instance when a symbolic link leads to it.
  const std::filesystem::path library = std::filesystem::current_path() / kLibraryName;
  // A relative name is taken, and reported, as the file in the current folder.
  for (const std::string& given : {library.string(), std::string(kLibraryName)}) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"show", given},
          std::vector<std::string>{"apply", given, "--uids", kNewUids},
          std::vector<std::string>{"check", given}}) {
      SCOPED_TRACE(arguments.front() + " " + given);
      const CliRun run = RunTool(arguments);
      // rfind with position 0 tests the start of the text and nothing further. What follows the
      // path is the reason for the failure, whose wording differs between systems.
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.rfind("slotwright-cli: Cannot open file \"" + library.string() + "\". ", 0),
                0u)
          << run.err;
      // Looked at after each run, so the command that created a file would be the one named in the
      // trace.
      EXPECT_TRUE(folder.Names().empty());
    }
  }
}

// --- a folder for the library -------------------------------------------------------------------

// The ways of naming a folder: as it is and with a trailing separator.
std::vector<std::string> FolderSpellings(const std::string& folder) {
#if defined(_WIN32)
  // A backslash separates folders on Windows; on POSIX systems it is an ordinary character of a
  // file name, so this spelling is left out there.
  return {folder, folder + "/", folder + "\\"};
#else
  return {folder, folder + "/"};
#endif
}

// A folder given as LIBRARY means sys/bin/frMediaToolbar.dll below it. All three commands have to
// agree on that for full and relative names, with and without a separator at the end.
TEST(CliLibraryFolder, AFolderStandsForTheLibraryInItsSysBin) {
  const std::string unchanged_shown =
      Lines({"slot1 102072C3", "slot2 101F8599", "slot3 2000BB53", "slot4 102750E2",
             "slot5 10008D39", "captions on", "icons other", "layout known", "code stock"});
  TempFolder folder;
  std::filesystem::create_directories(folder / "phone" / "sys" / "bin");
  const std::string library_name = "phone/sys/bin/frMediaToolbar.dll";
  // Makes the relative name "phone" lead to the folder created above.
  const CurrentFolderScope in_folder(folder.path());
  for (const std::string& phone : {(folder / "phone").string(), std::string("phone")}) {
    for (const std::string& given : FolderSpellings(phone)) {
      SCOPED_TRACE(given);
      // Written anew for each spelling, as the apply at the end of the round before has changed
      // it. The backup made in the first round stays beside it.
      const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary(), library_name);
      const CliRun shown = RunTool({"show", given});
      EXPECT_EQ(shown.status, 0) << shown.err;
      EXPECT_EQ(shown.out, unchanged_shown);
      const CliRun checked = RunTool({"check", given});
      EXPECT_EQ(checked.status, 0) << checked.err;
      const CliRun applied = RunTool({"apply", given, "--uids", kNewUids});
      EXPECT_EQ(applied.status, 0) << applied.err;
      // Read through the full path and not through `given`, which shows that the tool wrote to
      // this file and not to another one.
      EXPECT_TRUE(
          testing::IsAppliedTo(ReadFile(library), UnchangedLibrary(), kNewUidWords, false, false));
    }
  }
}

// The error has to name the file inside sys/bin and not the folder that was typed, so the user
// sees what is lacking. Nothing may be created on the way, not even the sys/bin folders.
TEST(CliLibraryFolder, AFolderWithoutTheLibraryNamesTheFileItLacks) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "empty");
  const std::string not_the_library =
      "slotwright-cli: not a toolbar library: the file name must end in frMediaToolbar.dll\n";
  struct Case {
    std::string given;
    std::string err_start;  // for every command but check
    // Kept apart because check does not insist on the library's file name: where show and apply
    // refuse the name, check goes on and fails at opening the file.
    std::string check_err_start;
  };
  std::vector<Case> cases;
  const std::filesystem::path in_empty = folder / "empty" / "sys" / "bin" / kLibraryName;
  for (const std::string& given : FolderSpellings((folder / "empty").string())) {
    const std::string cannot_open =
        "slotwright-cli: Cannot open file \"" + in_empty.string() + "\". ";
    // An existing folder is recognised with or without the separator, so all commands look for the
    // library within it and give one and the same error.
    cases.push_back({given, cannot_open, cannot_open});
  }
  // A folder that does not exist is one only with a trailing separator; else it is a file of
  // another name, which check reads all the same.
  const std::filesystem::path absent = folder / "absent";
  // Nothing exists at this path, so it is taken as a file name. Show and apply refuse it by its
  // name before they try to open it, while check tries and cannot.
  cases.push_back({absent.string(), not_the_library,
                   "slotwright-cli: Cannot open file \"" + absent.string() + "\". "});
  const std::string in_absent = "slotwright-cli: Cannot open file \"" +
                                (absent / "sys" / "bin" / kLibraryName).string() + "\". ";
  // The separator alone marks this one as a folder, so the name is complete again and even show
  // and apply get as far as opening the file.
  cases.push_back({absent.string() + "/", in_absent, in_absent});

  for (const Case& c : cases) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"show", c.given},
          std::vector<std::string>{"apply", c.given, "--uids", kNewUids},
          std::vector<std::string>{"check", c.given}}) {
      SCOPED_TRACE(arguments.front() + " " + c.given);
      const CliRun run = RunTool(arguments);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      const std::string& start = arguments.front() == "check" ? c.check_err_start : c.err_start;
      EXPECT_EQ(run.err.substr(0, start.size()), start);
    }
  }
  // One look at the end covers all runs: neither "absent" nor a file of any kind may have appeared
  // beside "empty".
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"empty"});
  EXPECT_TRUE(std::filesystem::is_empty(folder / "empty"));
}

// --- apply --------------------------------------------------------------------------------------

struct ApplyCase {
  std::vector<std::string> flags;
  // What the flags mean, as mbm_icons and then captions_off; the two columns of a case have to be
  // kept in step.
  ApplyOptions options;
};

// Covers the four combinations of the two flags, the last with the flags in the other order, since
// their order must not matter.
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
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");

    // Read once and kept, as the same bytes are compared again after the second apply.
    const Bytes after = ReadFile(library);
    // Takes the old bytes as well as the new ones, because the bytes outside the applied words
    // have to be those of the unchanged library.
    EXPECT_TRUE(testing::IsAppliedTo(after, unchanged, kNewUidWords, c.options.mbm_icons,
                                     c.options.captions_off));
    // The first apply keeps the library as it was.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{kLibraryName, "frMediaToolbar.dll.bak"}));
    // The backup holds the bytes from before the write, so the copy has to be made before the
    // library is changed.
    EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), unchanged);

    // Applying the same again changes nothing more, and the backup keeps the oldest copy.
    EXPECT_EQ(RunTool(arguments).status, 0);
    // The second apply starts from an applied library. If it made its backup again, the copy would
    // hold the applied words and the unchanged library would be lost; the next line guards against
    // that.
    EXPECT_EQ(ReadFile(library), after);
    EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), unchanged);
  }
}

// The choices are not remembered between runs: apply writes the icon words and the label word each
// time, and a flag left out means the stock choice, not "as it is".
TEST(CliApply, TheIconAndCaptionChoicesOfAnEarlierApplyAreUndoneWithoutTheFlags) {
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  ASSERT_EQ(
      RunTool({"apply", library.string(), "--uids", kNewUids, "--mbm-icons", "--captions-off"})
          .status,
      0);
  ASSERT_EQ(RunTool({"apply", library.string(), "--uids", kFixtureUids}).status, 0);
  // Compared through IsAppliedTo and not with the unchanged bytes, as the second table now holds
  // slot words where an unchanged library has code. The five values are those of kFixtureUids.
  EXPECT_TRUE(testing::IsAppliedTo(ReadFile(library), UnchangedLibrary(),
                                   {0x102072C3, 0x101F8599, 0x2000BB53, 0x102750E2, 0x10008D39},
                                   false, false));
  // The show output equals that of an unchanged library, which also means that show does not
  // report the changed second table.
  EXPECT_EQ(RunTool({"show", library.string()}).out,
            Lines({"slot1 102072C3", "slot2 101F8599", "slot3 2000BB53", "slot4 102750E2",
                   "slot5 10008D39", "captions on", "icons other", "layout known", "code stock"}));
}

struct UnknownLayoutCase {
  const char* name;
  Bytes library;
  // The part of the message between the fixed beginning and the fixed end, so each case states
  // just its own reason.
  std::string why;
};

// The same command is run twice: first it has to refuse and leave no trace, then with --force it
// has to write all its words. The second half relies on the library being exactly as the first
// half found it.
TEST(CliApply, ALibraryOfAnotherLayoutIsRefusedUnlessForced) {
  const std::string label_why = "the label word at 0xC4C holds neither captions value";
  const std::string icons_why = "the icon-source signature words hold neither icon variant";
  // The mbm icons with captions on, the starting point for the cases in which one icon word does
  // not fit the rest.
  const Bytes mbm = Applied(kNewUidWords, {true, false});
  // The first case is off by one from the captions-on value 0x00100007, so a near value counts as
  // unknown too. The third mixes two known icon variants, which is refused like a foreign word.
  // The last has both faults, and the message joins the reasons with "and", label word first.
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
    // Captions off is asked for so that the forced write has to put a new value over the odd label
    // word.
    const std::vector<std::string> arguments = {"apply", library.string(), "--uids", kNewUids,
                                                "--captions-off"};

    const CliRun refused = RunTool(arguments);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(
        refused.err,
        "slotwright-cli: the file does not look like a known version of frMediaToolbar.dll: " +
            c.why + "; writing could damage it (--force writes anyway)\n");
    // A refusal comes before any write: no backup may lie beside the library either.
    EXPECT_TRUE(SnapshotOf(folder.path()) == before);

    std::vector<std::string> forced = arguments;
    forced.push_back("--force");
    const CliRun written = RunTool(forced);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.err, "");
    // Compared against the case's own bytes and not against the unchanged library, so whatever the
    // case changed outside the applied words has to survive.
    EXPECT_TRUE(testing::IsAppliedTo(ReadFile(library), c.library, kNewUidWords, false, true));
    // Apply writes the label word and the icon words whole, so a forced write makes the layout
    // known again. The newlines on both sides make sure that an entire line is matched.
    EXPECT_NE(RunTool({"show", library.string()}).out.find("\nlayout known\n"), std::string::npos);
  }
}

TEST(CliApply, NoBackupKeepsNoCopyOfTheLibrary) {
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  // The option is needed here because this is a first apply, which otherwise leaves a .bak file
  // behind.
  const CliRun run = RunTool({"apply", library.string(), "--uids", kNewUids, "--no-backup"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(
      testing::IsAppliedTo(ReadFile(library), UnchangedLibrary(), kNewUidWords, false, false));
  // The full list of names also rules out a copy under another name or a temporary file left over.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{kLibraryName});
}

// --- restore ------------------------------------------------------------------------------------

TEST(CliRestore, PutsBackTheLibraryTheFirstApplyKept) {
  // Two applies with different UIDs and options come before the restore. The state to come back to
  // is the one before the first of them, not the one between them.
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  // Kept from before the applies, so the output after the restore can be compared with real output
  // and not with a typed copy.
  const CliRun shown_before = RunTool({"show", library.string()});
  ASSERT_EQ(RunTool({"apply", library.string(), "--uids", kNewUids, "--captions-off"}).status, 0);
  ASSERT_EQ(RunTool({"apply", library.string(), "--uids", kFixtureUids, "--mbm-icons"}).status, 0);

  const CliRun run = RunTool({"restore", library.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  // Equality of the whole file includes the code that the applies had overwritten in the second
  // table, which show does not print.
  EXPECT_EQ(ReadFile(library), UnchangedLibrary());
  EXPECT_EQ(RunTool({"show", library.string()}).out, shown_before.out);
  // The backup stays, so the library can be restored again after more changes.
  EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), UnchangedLibrary());
}

TEST(CliRestore, FailsAndChangesNothingWithoutABackup) {
  struct Case {
    const char* name;
    std::string library_name;
    // Puts a folder where the backup would be. It has to count as no backup, with the same message
    // as when nothing is there.
    bool backup_is_folder;
    // FOLDER stands for the temporary folder, whose path is known only when the test runs.
    std::string message;  // after "slotwright-cli: ", with the folder's path for FOLDER
  };
  const Case cases[] = {
      {"no backup", kLibraryName, false,
       "there is no backup to restore: FOLDER/frMediaToolbar.dll.bak does not exist (it is made "
       "by the first apply)"},
      {"a folder of the backup's name", kLibraryName, true,
       "there is no backup to restore: FOLDER/frMediaToolbar.dll.bak does not exist (it is made "
       "by the first apply)"},
      {"another file's name", "other.dll", false,
       "not a toolbar library: the file name must end in frMediaToolbar.dll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary(), c.library_name);
    // Created before the snapshot, so that it counts as part of the state the failed restore has
    // to leave alone.
    if (c.backup_is_folder) std::filesystem::create_directory(folder / "frMediaToolbar.dll.bak");
    const FolderSnapshot before = SnapshotOf(folder.path());
    const CliRun run = RunTool({"restore", library.string()});
    std::string message = c.message;
    // The message about another file's name holds no folder and is used as it stands. In the
    // others the seven characters of "FOLDER/" give way to the real path; joining it with an empty
    // name adds the separator, and make_preferred turns the separators into the system's own.
    const std::size_t at = message.find("FOLDER/");
    if (at != std::string::npos)
      message.replace(at, 7, (folder.path() / "").make_preferred().u8string());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "slotwright-cli: " + message + "\n");
    // The library is part of the snapshot, so a restore that emptied or rewrote it before noticing
    // the lack of a backup would show here.
    EXPECT_TRUE(SnapshotOf(folder.path()) == before);
  }
}

// --- apply --dry-run ----------------------------------------------------------------------------

struct DryRunCase {
  const char* name;
  Bytes library;
  std::vector<std::string> arguments;  // after "apply LIB"
  // One line for each word that would change, in the form offset, old value, new value, each as 8
  // hexadecimal digits.
  std::string out;
};

// Dry run reports and does nothing else: status 0 even when there is nothing to report, and a
// folder that stays as it was.
TEST(CliApplyDryRun, PrintsTheWordsThatWouldChangeAndWritesNothing) {
  const std::vector<std::string> fixture_uids = {"--uids", kFixtureUids};
  // The first case lists 0xD04 to 0xD10 but not 0xD00, where an unchanged library already holds
  // slot 1's word 102072C3. In the second case slot 3 appears twice, at 0x5C8 in the first table
  // and at 0xD10, the end of the second. The last case shows that --force lifts the layout check
  // in a dry run as well.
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
    // Added last, after the UIDs and flags of the case, so the option has to work at the end of
    // the command line.
    arguments.push_back("--dry-run");
    const CliRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
    // The folder's own time shows that no temporary file came and went either.
    EXPECT_TRUE(SnapshotOf(folder.path()) == before);
  }
}

// The cases above spell out a few words by hand. This one works out the complete list from the
// expected words and the old file, so a word left out or listed needlessly is noticed.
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

    // The expected words come from the test support code and not from the core, so the tool is not
    // measured against itself.
    std::vector<testing::PlacedWord> words =
        testing::ExpectedAppliedWords(kNewUidWords, options.mbm_icons, options.captions_off);
    // The tool lists the words by rising offset, whereas the expected words may come in another
    // order.
    std::sort(words.begin(), words.end(),
              [](const auto& a, const auto& b) { return a.offset < b.offset; });
    std::string expected;
    for (const testing::PlacedWord& word : words) {
      const std::uint32_t old_value = LoadWordLE(unchanged, word.offset);
      // Apply writes such a word too, but it would look the same afterwards, so a dry run leaves
      // it out.
      if (old_value == word.value) continue;
      // A line takes 3 * 8 digits, 2 spaces and a newline, 27 characters, and with the closing
      // zero 28, which fits into 32.
      char line[32];
      std::snprintf(line, sizeof line, "%08X %08X %08X\n", static_cast<unsigned>(word.offset),
                    static_cast<unsigned>(old_value), static_cast<unsigned>(word.value));
      expected += line;
    }
    EXPECT_EQ(run.out, expected);
  }
}

// A dry run that accepted what apply refuses would promise a change that cannot be made. The
// messages are therefore compared whole, and the output has to be empty.
TEST(CliApplyDryRun, RefusesWhatApplyRefuses) {
  const Bytes other_layout = WithWord(UnchangedLibrary(), 0xC4C, 0);
  struct Case {
    const char* name;
    Bytes library;
    std::string uids;
    std::string err;
  };
  // A UID of too few digits and one with a wrong character get different messages: "B" fails by
  // its length, while "0000000G" has its 8 digits' length and fails when it is read as a number.
  const Case cases[] = {
      {"another layout", other_layout, kNewUids,
       "slotwright-cli: the file does not look like a known version of frMediaToolbar.dll: the "
       "label word at 0xC4C holds neither captions value; writing could damage it (--force "
       "writes anyway)\n"},
      {"an incomplete UID", UnchangedLibrary(), "101F86E3,20009A9A,B,AB07AA97,10281234",
       "slotwright-cli: each of the five UIDs must be exactly 8 hexadecimal digits\n"},
      {"a UID that is not hexadecimal", UnchangedLibrary(),
       "101F86E3,20009A9A,0000000G,AB07AA97,10281234",
       "slotwright-cli: ''$0000000G'' is not a valid integer value\n"},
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

// --- usage errors -------------------------------------------------------------------------------

TEST(CliUsage, MistakesInTheArgumentsExitTwoAndTouchNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"show"},
      {"show", "LIB", "--colour"},
      {"show", "LIB", "LIB"},
      {"apply", "LIB"},
      {"apply", "--uids", kNewUids},
      {"apply", "LIB", "--uids", "101F86E3,20009A9A,0000000B,AB07AA97"},
      {"apply", "LIB", "--uids", "101F86E3,20009A9A,0000000B,AB07AA97,10281234,10281234"},
      {"apply", "LIB", "--uids", "101F86E3,20009A9A,0000000B,AB07AA97,10281234,"},
      {"apply", "LIB", "--uids", ""},
      {"apply", "LIB", "--uids"},
      {"patch"},
      {"patch", "--uids", "101F86E3"},
      {"patch", "--uids", kNewUids, "extra"},
      {"patch", "--uids", kNewUids, "--output"},
      {"check"},
  };
  for (const std::vector<std::string>& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    TempFolder folder;
    const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
    std::vector<std::string> arguments = c;
    // The path differs from round to round, so it can be filled in only after the library has been
    // written. A case may hold it more than once.
    for (std::string& argument : arguments)
      if (argument == "LIB") argument = library.string();
    const FolderSnapshot before = SnapshotOf(folder.path());
    // The tool runs inside the temporary folder because patch writes into the current folder when
    // no output is named; a script written in spite of the mistake would show in the snapshot. The
    // scope ends with the lambda, so the old current folder is back before the checks.
    const CliRun run = [&] {
      CurrentFolderScope in_folder(folder.path());
      return RunTool(arguments);
    }();
    // Status 2 sets mistakes in the arguments apart from work that failed, which gives 1.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("slotwright-cli: ", 0), 0u) << run.err;
    EXPECT_TRUE(SnapshotOf(folder.path()) == before);
  }
}

TEST(CliUsage, UsageErrorsNameTheMistake) {
  const std::string more = "slotwright-cli: run with --help for more information\n";
  // None of these files exist, and none has to: the arguments are judged before a file is opened.
  // The UIDs "1,2,3,4,5" are right in number, and their length is not a matter of usage, so the
  // unknown option is what gets named.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "slotwright-cli: A subcommand is required\n" + more},
      {{"show"}, "slotwright-cli: LIBRARY is required\n" + more},
      {{"show", "a", "b"}, "slotwright-cli: The following argument was not expected: b\n" + more},
      {{"apply", "a", "--uids", "1,2"},
       "slotwright-cli: --uids: needs five UIDs separated by commas\n" + more},
      {{"patch", "--uids", "1,2,3,4,5", "--bogus"},
       "slotwright-cli: The following argument was not expected: --bogus\n" + more},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const CliRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Compared whole, with the hint about --help in its place, so a second message or a change of
    // order would be noticed.
    EXPECT_EQ(run.err, message);
  }
}

// Commands are matched exactly: "Show" differs by a capital and "catalog" is just the beginning of
// "catalogue", and both count as unknown. A new command has to be added to the list below.
TEST(CliUsage, AnUnknownCommandIsNamedWithTheListOfCommands) {
  for (const char* command : {"foo", "Show", "catalog"}) {
    const CliRun run = RunTool({command, "frMediaToolbar.dll"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "slotwright-cli: unknown command \"" + std::string(command) +
                  "\"; the commands are:\n"
                  "  show        Print the slots, captions, icons, layout and code changes of a "
                  "library.\n"
                  "  apply       Write the slots and options into a library.\n"
                  "  restore     Put back the library the first apply kept as LIBRARY.bak.\n"
                  "  patch       Write the patch script for the phone.\n"
                  "  catalogue   Print the application catalogue, one entry a line.\n"
                  "  check       Tell whether a patch script finds what it searches for in a "
                  "library.\n");
  }
}

// Help and version were asked for, so they go to the standard output with status 0 and not to the
// error output like the hints on mistakes.
TEST(CliUsage, HelpAndVersionGoToTheOutputAndSucceed) {
  const CliRun version = RunTool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "slotwright-cli 0.3\n");

  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"apply", "--help"}}) {
    const CliRun help = RunTool(arguments);
    EXPECT_EQ(help.status, 0);
    // Just a word of the help is looked for, so its wording and line breaks can change freely.
    EXPECT_NE(help.out.find("Usage:"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
  }
  // Help on one command has to describe that command's own options and not repeat the general
  // text.
  EXPECT_NE(RunTool({"apply", "--help"}).out.find("--uids"), std::string::npos);
}

// --- patch --------------------------------------------------------------------------------------

TEST(CliPatch, WritesTheScriptToTheCurrentFolderOrTheGivenFile) {
  // The UIDs of kNewUids, byte-reversed, in the second table's order and in slot order.
  const std::string script = std::string(testing::kExpectedScriptStart) +
                             "SnR:sys\\bin\\frMediaToolbar.dll:"
                             "C3722010C772FFEFA007E1FFE121F9FF8F9526F0:"
                             "E3861F10341228109a9a002097AA07AB0B000000\r\n"
                             "SnR:sys\\bin\\frMediaToolbar.dll:"
                             "C372201099851F1053BB0020E2502710398D0010:"
                             "E3861F109a9a00200B00000097AA07AB34122810\r\n";
  // Both halves of the test share this folder, so the last check sees the files of the two runs
  // together.
  TempFolder folder;
  {
    // Without --output the script goes to the current folder under its standard name. The inner
    // block ends this scope, and the second run then has to manage with the full path alone.
    CurrentFolderScope in_folder(folder.path());
    const CliRun run = RunTool({"patch", "--uids", kNewUids});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::filesystem::path written = std::filesystem::current_path() / "Mediabar MOD.rmp";
    EXPECT_EQ(run.out, written.string() + "\n");
    // Compared as bytes because the lines have to end in \r\n on every system. The replacement
    // bytes keep the typed letter case, so 20009a9a appears as 9a9a0020.
    EXPECT_EQ(ReadFile(written), Bytes(script.begin(), script.end()));
  }

  const std::filesystem::path output = folder / "out.rmp";
  // Put there beforehand so that the run has to replace it. Text left over from the older file
  // would make the comparison below fail.
  folder.Write("out.rmp", std::string("an older file, replaced without a question"));
  const CliRun run =
      RunTool({"patch", "--captions-off", "--uids", kNewUids, "--output", output.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, output.string() + "\n");
  // Captions off adds one line at the end and changes nothing in the lines before it.
  const std::string with_label = script + testing::kExpectedLabelLine;
  EXPECT_EQ(ReadFile(output), Bytes(with_label.begin(), with_label.end()));
  // The exact list shows that the second run did not write to the standard name's file anew under
  // another name and left no temporary file.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Mediabar MOD.rmp", "out.rmp"}));
}

// The UIDs are checked before the output is opened, so a refusal must not leave an empty script
// behind. These failures give status 1, as the arguments are complete and just their content is
// wrong.
TEST(CliPatch, RefusalsAndFailuresWriteNoFile) {
  struct Case {
    std::string uids;
    std::string output_name;
    std::string message_start;
  };
  // The first list has a UID of 7 digits, the second one of 8 characters with a G among them. In
  // the third the folder for the output is missing, and the tool has to report that and not create
  // the folder.
  const Case cases[] = {
      {"101F86E3,20009A9A,0000000B,AB07AA9,10281234", "out.rmp",
       "each of the five UIDs must be exactly 8 hexadecimal digits"},
      {"101F86E3,20009A9A,0000000B,AB07AA9G,10281234", "out.rmp",
       "''$AB07AA9G'' is not a valid integer value"},
      {kNewUids, "no such folder/out.rmp", "Cannot create file \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uids + " " + c.output_name);
    TempFolder folder;
    const CliRun run =
        RunTool({"patch", "--uids", c.uids, "--output", (folder / c.output_name).string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // Only the start is compared, since the reason the system gives for a file it cannot create
    // follows the name.
    EXPECT_EQ(run.err.rfind("slotwright-cli: " + c.message_start, 0), 0u) << run.err;
    EXPECT_TRUE(folder.Names().empty());
  }
}

// --- check --------------------------------------------------------------------------------------

TEST(CliCheck, TheStandardScriptFindsEveryRunOnceInAnUnchangedLibrary) {
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  const CliRun run = RunTool({"check", library.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Lines({"line 5: fine: found once at 0x200 (code)",
                            "line 6: fine: found once at 0x300 (code)",
                            "line 7: fine: found once at 0xD00 (second slot table)",
                            "line 8: fine: found once at 0x5C0 (first slot table)",
                            "line 9: fine: found once at 0xC4C (label word)"}));
  EXPECT_EQ(run.err, "");
}

// A library changed by apply is not one that the script can be run on any more. The label line has
// its replacement in place already, which is told apart from a run that is simply gone.
TEST(CliCheck, AfterApplyingCaptionsOffTheLabelLineIsAlreadyApplied) {
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  ASSERT_EQ(RunTool({"apply", library.string(), "--uids", kFixtureUids, "--captions-off"}).status,
            0);
  // Taken after the apply, as it is the check that must not change anything, although it follows
  // what each line would write.
  const FolderSnapshot before = SnapshotOf(folder.path());

  const CliRun run = RunTool({"check", library.string()});
  EXPECT_NE(run.status, 0);
  // Apply writes the slots into the second table over what the code there held.
  EXPECT_EQ(
      run.out,
      Lines({"line 5: fine: found once at 0x200 (code)", "line 6: fine: found once at 0x300 (code)",
             "line 7: missing: not found", "line 8: fine: found once at 0x5C0 (first slot table)",
             "line 9: already applied: not found; replacement at 0xC4C (label word)"}));
  // The output has the verdict on each line; the error text gives the reason for the status that
  // is not 0.
  EXPECT_EQ(run.err.rfind("slotwright-cli: ", 0), 0u) << run.err;
  EXPECT_TRUE(SnapshotOf(folder.path()) == before);
}

TEST(CliCheck, ReportsAUserScriptLineByLineAndNamesMalformedLines) {
  TempFolder folder;
  Bytes bytes = UnchangedLibrary();
  StoreWordLE(bytes, 0x40, kCaptionsOnValue);  // a second copy of the label run
  const std::filesystem::path library = WriteLibrary(folder, bytes);
  const std::string script =
      "; my own script\r\n"                                                         // 1
      "\r\n"                                                                        // 2
      "snr:sys\\bin\\frMediaToolbar.dll:4959186DD0414A8918:4A91426DD0414A9142\r\n"  // 3
      "SnR:sys\\bin\\frMediaToolbar.dll:07001000:2F001000\n"                        // 4
      "SnR:sys\\bin\\frMediaToolbar.dll:0700100:2F00100\r"                          // 5
      "SnR:sys\\bin\\frMediaToolbar.dll:07001000\r\n"                               // 6
      "Replace:a:07:2F\r\n"                                                         // 7
      "SnR:x:07001000:2F00100Z\r\n"                                                 // 8
      "SnR:x:0700:2F001000\r\n"                                                     // 9
      "SnR:x:DEADBEEF:FEEDFACE\r\n"                                                 // 10
      + std::string("\0\xFF\x01:\x80", 5) + "\r\n";                                 // 11
  const std::filesystem::path script_path = folder.Write("user.rmp", script);

  const CliRun run = RunTool({"check", library.string(), script_path.string()});
  EXPECT_EQ(run.status, 1);
  // Each malformed line gets the first thing that is wrong with it: 0700100 has 7 digits, 2F00100Z
  // has an even number but a Z, and 0700 against 2F001000 is 2 bytes against 4. A malformed line
  // does not stop the lines after it from being checked.
  EXPECT_EQ(run.out,
            Lines({"line 3: fine: found once at 0x300 (code)",
                   "line 4: more than once: found 2 times at 0x40 (elsewhere), 0xC4C (label word)",
                   "line 5: malformed: the search bytes have an odd number of hexadecimal digits",
                   "line 6: malformed: a SnR line needs four fields separated by \":\"",
                   "line 7: malformed: not a comment and not a SnR line",
                   "line 8: malformed: the replacement bytes hold a character that is not a "
                   "hexadecimal digit",
                   "line 9: malformed: the search and replacement bytes differ in length",
                   "line 10: missing: not found",
                   "line 11: malformed: not a comment and not a SnR line"}));
  EXPECT_NE(run.err.find("6 malformed"), std::string::npos) << run.err;
}

// A run found many times is listed by its first eight offsets; the count follows only when some
// were left out.
TEST(CliCheck, ListsEightOffsetsAndCountsTheRestOnlyWhenThereAreMore) {
  struct Case {
    int copies;
    std::string line;
  };
  // Eight and nine copies lie on either side of the limit. With nine, the last one at 0x1080 is
  // left out and the total is added in its place.
  const Case cases[] = {
      {8,
       "line 1: more than once: found 8 times at 0x1000 (elsewhere), 0x1010 (elsewhere), 0x1020 "
       "(elsewhere), 0x1030 (elsewhere), 0x1040 (elsewhere), 0x1050 (elsewhere), 0x1060 "
       "(elsewhere), 0x1070 (elsewhere)"},
      {9,
       "line 1: more than once: found 9 times at 0x1000 (elsewhere), 0x1010 (elsewhere), 0x1020 "
       "(elsewhere), 0x1030 (elsewhere), 0x1040 (elsewhere), 0x1050 (elsewhere), 0x1060 "
       "(elsewhere), 0x1070 (elsewhere), ... (9 in all)"},
  };
  TempFolder folder;
  // The search bytes EF BE AD DE are the word 0xDEADBEEF with its low byte first, which is how the
  // copies are stored below.
  const std::filesystem::path script = folder.Write("s.rmp", "SnR:x:EFBEADDE:CEFAEDFE\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copies);
    Bytes bytes = UnchangedLibrary();
    // The copies are 0x10 apart, so no two overlap and the eighth lies at 0x1000 + 7 * 0x10 =
    // 0x1070.
    for (int copy = 0; copy < c.copies; ++copy)
      StoreWordLE(bytes, 0x1000 + 0x10 * copy, 0xDEADBEEF);
    const std::filesystem::path library = WriteLibrary(folder, bytes);
    const CliRun run = RunTool({"check", library.string(), script.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, Lines({c.line}));
  }
}

TEST(CliCheck, ScriptsThatCannotPassExitOne) {
  struct Case {
    const char* name;
    std::string script;
    int status;
  };
  // A script without a single SnR line cannot pass, as there was nothing to find; the same goes
  // for an empty file. The byte-order mark has to be skipped, or the first line would not begin
  // with SnR and count as malformed.
  const Case cases[] = {
      {"every line found once", "; x\r\nSnR:p:F0B58B1A:F0B5C046\r\nSnR:p:07001000:2F001000\r\n", 0},
      {"saved by Notepad as UTF-8, with a byte-order mark",
       "\xEF\xBB\xBFSnR:p:F0B58B1A:F0B5C046\r\nSnR:p:07001000:2F001000\r\n", 0},
      {"no SnR line", "; only a comment\r\n\r\n", 1},
      {"empty file", "", 1},
      {"one line missing", "SnR:p:F0B58B1A:F0B5C046\r\nSnR:p:DEADBEEF:00000000\r\n", 1},
  };
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The script is written over the one of the case before, under the same name, while the
    // library stays the same for all cases.
    const CliRun run =
        RunTool({"check", library.string(), folder.Write("s.rmp", c.script).string()});
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
  }
  // A script that cannot be opened is a failure of the work and not of the arguments, so the
  // status is 1 and not 2.
  const CliRun missing = RunTool({"check", library.string(), (folder / "absent.rmp").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err.rfind("slotwright-cli: Cannot open file", 0), 0u) << missing.err;
}

// --- catalogue ----------------------------------------------------------------------------------

TEST(CliCatalogue, PrintsNumberUidAndNameOnePerLine) {
  TempFolder folder;
  // Section 4 is missing, and the reading ends at the first number that is not there, so section 5
  // is not printed. The first UID is typed in small letters and comes out in capitals.
  const std::filesystem::path list =
      folder.Write("list.ini", std::string("[1]\r\nName=Музыка\r\nUID=101f86e3\r\n"
                                           "[2]\r\nName=Camera app\r\nUID=101F857A\r\n"
                                           "[3]\r\nName=No UID\r\n"
                                           "[5]\r\nName=Never read\r\nUID=10000000\r\n"));
  const CliRun run = RunTool({"catalogue", list.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // Number, UID and name are separated by tabs, since a name may hold spaces. An entry without a
  // UID is still printed, with the word UID in that column, and the UTF-8 name passes through
  // unchanged.
  EXPECT_EQ(run.out,
            "1\t101F86E3\tМузыка\n"
            "2\t101F857A\tCamera app\n"
            "3\tUID\tNo UID\n");
  EXPECT_EQ(run.err, "");
}

TEST(CliCatalogue, AFileThatCannotBeOpenedIsAnError) {
  TempFolder folder;
  // A folder under the list's name: the path exists but cannot be read as a file, which has to be
  // an error and not an empty catalogue.
  std::filesystem::create_directory(folder / "list.ini");
  for (const std::filesystem::path& path : {folder / "absent.ini", folder / "list.ini"}) {
    SCOPED_TRACE(path.string());
    const CliRun run = RunTool({"catalogue", path.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const std::string start = "slotwright-cli: Cannot open file \"" + path.string() + "\". ";
    EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
    // The message has to go on after the path with more than the closing newline, whatever the
    // system's words for the reason are.
    EXPECT_GT(run.err.size(), start.size() + 1) << "no reason given";
  }
}

TEST(CliCatalogue, ReadsListIniBesideTheProgramByDefault) {
  // This is the real folder of the test program and not a temporary one, which is why the test
  // takes care of what lies there before and after.
  const std::filesystem::path list = std::filesystem::path(ProgramFolder()) / "list.ini";
  // Skipped and not overwritten: the file would belong to someone else, and the clean-up below
  // would delete it.
  if (std::filesystem::exists(list)) GTEST_SKIP() << "a list.ini already lies beside the tests";
  // Removes the list when the test ends, also when it ends early. It is set up before the file is
  // written, so there is no moment at which the file could be left behind.
  struct RemoveAfterwards {
    std::filesystem::path path;
    ~RemoveAfterwards() {
      // With an error code remove reports a failure without throwing, as an exception leaving a
      // destructor would end the whole test program.
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } remove_afterwards{list};
  // Run first without the file, so the error shows which path is taken when no list is named.
  const CliRun none = RunTool({"catalogue"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err.rfind("slotwright-cli: Cannot open file \"" + list.string() + "\". ", 0), 0u)
      << none.err;
  {
    // The inner block closes the stream, so the text is on disk before the tool opens the file.
    // Binary mode keeps the plain \n line ends on Windows too, which the list reader has to accept
    // like \r\n.
    std::ofstream file(list, std::ios::binary);
    file << "[1]\nName=Beside the program\nUID=20001234\n";
  }
  const CliRun run = RunTool({"catalogue"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1\t20001234\tBeside the program\n");
}

}  // namespace
}  // namespace slotwright

// slotwright-cli check: every answer a line can get, with its exit status and its --json; lines
// for another file; what is refused before any line (a library too short, a script too large).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_messages.h"
#include "tests/cli/cli_runner.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::CliRun;
using testing::Lines;
using testing::RunTool;
using testing::TempFolder;
using testing::UnchangedLibrary;
using testing::WithWord;
using testing::WriteLibrary;

// The start of a line for the library, as a script names it.
const std::string kLine = "SnR:sys\\bin\\frMediaToolbar.dll:";

struct AnswerCase {
  const char* answer;
  Bytes library;
  std::string script;
  int status;
  std::string text;  // standard output without --json
  std::string json;  // standard output with --json
  std::string err;   // the same on both
};

TEST(CliCheckAnswers, EachAnswerHasItsExitStatusAndItsJson) {
  const std::string no_edit = "slotwright-cli: the script has no SnR line\n";
  const std::string not_fine = "slotwright-cli: line 1 is the first line that is not fine: ";
  const Bytes unchanged = UnchangedLibrary();
  const Bytes captions_off = WithWord(unchanged, 0xC4C, 0x0010002F);
  const AnswerCase cases[] = {
      {"fine", unchanged, kLine + "4959186DD0414A8918:4A91426DD0414A9142\r\n", 0,
       "line 1: fine: found once at 0x300 (code)\n",
       "{\"lines\":[{\"line\":1,\"verdict\":\"fine\",\"found\":[{\"offset\":768,\"place\":"
       "\"code\"}],\"found_count\":1,\"replacement\":[],\"replacement_count\":0}],\"fine\":true,"
       "\"first_not_fine\":null}\n",
       ""},
      {"missing", unchanged, kLine + "DEADBEEF:FEEDFACE\r\n", 1, "line 1: missing: not found\n",
       "{\"lines\":[{\"line\":1,\"verdict\":\"missing\",\"found\":[],\"found_count\":0,"
       "\"replacement\":[],\"replacement_count\":0}],\"fine\":false,\"first_not_fine\":1}\n",
       not_fine + "its search run is missing\n"},
      // Both tables start with the first slot's UID.
      {"more than once", unchanged, kLine + "C3722010:E3861F10\r\n", 1,
       "line 1: more than once: found 2 times at 0x5C0 (first slot table), 0xD00 (second slot "
       "table)\n",
       "{\"lines\":[{\"line\":1,\"verdict\":\"more than once\",\"found\":[{\"offset\":1472,"
       "\"place\":\"first slot table\"},{\"offset\":3328,\"place\":\"second slot table\"}],"
       "\"found_count\":2,\"replacement\":[],\"replacement_count\":0}],\"fine\":false,"
       "\"first_not_fine\":1}\n",
       not_fine + "its search run occurs 2 times\n"},
      // The label line's run moved from the label word to 0x40.
      {"wrong place", WithWord(captions_off, 0x40, 0x00100007), kLine + "07001000:2F001000\r\n", 1,
       "line 1: wrong place: found once at 0x40 (elsewhere)\n",
       "{\"lines\":[{\"line\":1,\"verdict\":\"wrong place\",\"found\":[{\"offset\":64,\"place\":"
       "\"elsewhere\"}],\"found_count\":1,\"replacement\":[],\"replacement_count\":0}],"
       "\"fine\":false,\"first_not_fine\":1}\n",
       not_fine + "its search run lies elsewhere, not where the line is for\n"},
      {"already applied", captions_off, kLine + "07001000:2F001000\r\n", 1,
       "line 1: already applied: not found; replacement at 0xC4C (label word)\n",
       "{\"lines\":[{\"line\":1,\"verdict\":\"already applied\",\"found\":[],\"found_count\":0,"
       "\"replacement\":[{\"offset\":3148,\"place\":\"label word\"}],\"replacement_count\":1}],"
       "\"fine\":false,\"first_not_fine\":1}\n",
       not_fine + "it is already applied: its replacement is there and its search run is not\n"},
      {"malformed", unchanged, kLine + "0700100:2F00100\r\n", 1,
       "line 1: malformed: the search bytes have an odd number of hexadecimal digits\n",
       "{\"lines\":[{\"line\":1,\"verdict\":\"malformed\",\"problem\":\"the search bytes have an "
       "odd number of hexadecimal digits\"}],\"fine\":false,\"first_not_fine\":1}\n",
       "slotwright-cli: 1 malformed line(s) in the script\n" + not_fine + "it is malformed\n" +
           no_edit},
      {"another file", unchanged,
       "SnR:sys\\bin\\other.dll:4959186DD0414A8918:4A91426DD0414A9142\r\n", 1,
       "line 1: another file: sys\\bin\\other.dll\n",
       "{\"lines\":[{\"line\":1,\"verdict\":\"another "
       "file\",\"path\":\"sys\\\\bin\\\\other.dll\"}],"
       "\"fine\":false,\"first_not_fine\":1}\n",
       not_fine +
           "it is for another file, sys\\bin\\other.dll, not sys\\bin\\frMediaToolbar.dll\n"},
      {"an empty script", unchanged, "", 1, "",
       "{\"lines\":[],\"fine\":false,\"first_not_fine\":null}\n", no_edit},
      {"no search-and-replace line", unchanged, "; only a comment\r\n\r\n", 1, "",
       "{\"lines\":[],\"fine\":false,\"first_not_fine\":null}\n", no_edit},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.answer);
    TempFolder folder;
    const std::filesystem::path library = WriteLibrary(folder, c.library);
    const CliRun text = testing::RunCheck(folder, library, c.script);
    EXPECT_EQ(text.status, c.status);
    EXPECT_EQ(text.out, c.text);
    EXPECT_EQ(text.err, c.err);
    const CliRun json = testing::RunCheck(folder, library, c.script, /*json=*/true);
    EXPECT_EQ(json.status, c.status);
    EXPECT_EQ(json.out, c.json);
    EXPECT_EQ(json.err, c.err);
  }
}

// A line for another file is not run on the library: a line for the library after it still finds
// its run, and a script for other files only is not fine for this one. The path is compared in any
// letter case.
TEST(CliCheckAnswers, LinesForAnotherFileAreNotRunAndTheScriptIsNotFine) {
  struct Case {
    const char* name;
    std::string script;
    int status;
    std::string out;
    std::string err;
  };
  const std::string label = ":07001000:2F001000\r\n";
  const Case cases[] = {
      {"another file's line before the library's",
       "SnR:sys\\bin\\other.dll" + label + kLine.substr(0, kLine.size() - 1) + label, 1,
       Lines({"line 1: another file: sys\\bin\\other.dll",
              "line 2: fine: found once at 0xC4C (label word)"}),
       "slotwright-cli: line 1 is the first line that is not fine: it is for another file, "
       "sys\\bin\\other.dll, not sys\\bin\\frMediaToolbar.dll\n"},
      {"every line for other files",
       "SnR:c:\\sys\\bin\\frMediaToolbar.dll" + label + "SnR:sys/bin/frMediaToolbar.dll" + label, 1,
       Lines({"line 1: another file: c:\\sys\\bin\\frMediaToolbar.dll",
              "line 2: another file: sys/bin/frMediaToolbar.dll"}),
       "slotwright-cli: line 1 is the first line that is not fine: it is for another file, "
       "c:\\sys\\bin\\frMediaToolbar.dll, not sys\\bin\\frMediaToolbar.dll\n"},
      {"the library's path in other letter case", "SnR:SYS\\Bin\\FRMEDIATOOLBAR.DLL" + label, 0,
       Lines({"line 1: fine: found once at 0xC4C (label word)"}), ""},
  };
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = testing::RunCheck(folder, library, c.script);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

// A library too short to hold the tables is refused before any line, with or without a script;
// one of exactly the least size is checked.
TEST(CliCheckAnswers, ALibraryTooShortIsRefusedBeforeAnyLine) {
  struct Case {
    std::size_t size;
    int status;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {0x17DB, 1}, {0x17DC, 0}};
  const Bytes whole = UnchangedLibrary(0x17DC);
  TempFolder folder;
  const std::string script = folder.Write("s.rmp", kLine + "07001000:2F001000\r\n").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::filesystem::path library =
        WriteLibrary(folder, Bytes(whole.begin(), whole.begin() + static_cast<long>(c.size)));
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"check", library.string()},
          std::vector<std::string>{"check", library.string(), script},
          std::vector<std::string>{"check", library.string(), script, "--json"}}) {
      const CliRun run = RunTool(arguments);
      EXPECT_EQ(run.status, c.status) << run.err;
      if (c.status == 0) continue;
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, testing::ErrorLine(testing::TooShortMessage(library.string(), c.size)));
    }
  }
}

// A script far larger than any patch script is refused before it is read; one of the largest size
// taken is checked.
TEST(CliCheckAnswers, AScriptOverOneMebibyteIsRefused) {
  struct Case {
    std::size_t size;
    int status;
  };
  const Case cases[] = {{(1u << 20) - 1, 0}, {1u << 20, 0}, {(1u << 20) + 1, 1}};
  TempFolder folder;
  const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary());
  const std::string line = kLine + "07001000:2F001000\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // The line, then one comment line that fills the script to its size.
    std::string script = line + ";";
    script += std::string(c.size - script.size() - 2, 'x') + "\r\n";
    ASSERT_EQ(script.size(), c.size);
    const std::filesystem::path path = folder.Write("big.rmp", script);
    const CliRun run = RunTool({"check", library.string(), path.string()});
    EXPECT_EQ(run.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(run.out, "line 1: fine: found once at 0xC4C (label word)\n");
    } else {
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "slotwright-cli: Cannot read file \"" + path.string() +
                             "\". The file is larger than 1 MiB, too large for a patch script.\n");
    }
  }
}

}  // namespace
}  // namespace slotwright

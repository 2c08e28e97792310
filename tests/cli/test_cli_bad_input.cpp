// Bad input through slotwright-cli: libraries of every short length, folders and near-miss names,
// malformed catalogues, UID texts that are not hexadecimal. Each gives a clear message
// or the sound result, and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/cli/cli_messages.h"
#include "tests/cli/cli_runner.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

namespace fs = std::filesystem;
using testing::kLibraryName;
using testing::TempFolder;
using testing::UnchangedLibrary;
using testing::WriteDated;

constexpr char kUids[] = "101F86E3,20009A9A,0000000B,AB07AA97,10281234";
const std::string kPrefix = testing::kToolPrefix;
// The refusal of a library of `size` bytes, too short to be one; "{LIB}" is its path.
std::string TooShort(std::size_t size) {
  return testing::ErrorLine(testing::TooShortMessage("{LIB}", size));
}
const std::string kWrongName = testing::ErrorLine(testing::kWrongFileNameMessage);
const std::string kIncomplete = testing::ErrorLine(testing::kIncompleteUidMessage);

using testing::CliRun;
using testing::FolderSnapshot;
using testing::RunTool;
using testing::SnapshotOf;

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A library cut to `size` bytes.
Bytes LibraryOfSize(std::size_t size) {
  static const Bytes library = UnchangedLibrary();
  return Bytes(library.begin(), library.begin() + static_cast<std::ptrdiff_t>(size));
}

// Sections "1".."count" in order, each with a Name and a UID.
std::string Catalogue(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += "[" + std::to_string(i) + "]\r\nName=App " + std::to_string(i) + "\r\nUID=a" +
            std::to_string(i) + "\r\n";
  return text;
}

std::string CatalogueLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i)
    text += std::to_string(i) + "\tA" + std::to_string(i) + "\tApp " + std::to_string(i) + "\n";
  return text;
}

Bytes Utf16WithoutMark(const std::string& ascii) {
  Bytes bytes;
  for (char c : ascii) {
    bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(0);
  }
  return bytes;
}

// The UID texts with `uid` in the third slot.
std::string UidsWith(const std::string& uid) {
  return "101F86E3,20009A9A," + uid + ",AB07AA97,10281234";
}

// The refusal of a UID of 8 characters that are not all hexadecimal digits.
std::string NotHexadecimal(int slot, const std::string& text) {
  return kPrefix + "slot " + std::to_string(slot) + ": \"" + text +
         "\" is not 8 hexadecimal digits\n";
}

// Makes a case's files in the folder and returns what runs the tool on them, with any further
// arguments.
using Action = std::function<CliRun(const std::vector<std::string>& more)>;
using Setup = std::function<Action(const TempFolder&)>;

struct BadInputCase {
  std::string name;
  Setup setup;
  int status;
  std::string out;
  // "{LIB}" stands for the library's path; a message ending in "..." need only start as shown,
  // for the system's reason differs between systems.
  std::string err;
};

CliRun RunWith(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return RunTool(arguments);
}

// Runs `arguments` with the library written as `name`; "LIB" at the start of one of them stands
// for its path.
Setup OnLibrary(Bytes content, std::vector<std::string> arguments,
                std::string name = kLibraryName) {
  return [=](const TempFolder& folder) -> Action {
    const fs::path library = WriteDated(folder, name, content);
    std::vector<std::string> resolved = arguments;
    for (std::string& argument : resolved)
      if (argument.rfind("LIB", 0) == 0) argument.replace(0, 3, library.string());
    return [resolved](const std::vector<std::string>& more) { return RunWith(resolved, more); };
  };
}

// Runs `arguments` with a folder of the library's name; "LIB" stands for its path.
Setup OnFolder(std::vector<std::string> arguments) {
  return [=](const TempFolder& folder) -> Action {
    fs::create_directory(folder / kLibraryName);
    std::vector<std::string> resolved = arguments;
    for (std::string& argument : resolved)
      if (argument == "LIB") argument = (folder / kLibraryName).string();
    return [resolved](const std::vector<std::string>& more) { return RunWith(resolved, more); };
  };
}

Setup Catalogue(Bytes list_ini) {
  return [=](const TempFolder& folder) -> Action {
    const fs::path path = WriteDated(folder, "list.ini", list_ini);
    return [path](const std::vector<std::string>& more) {
      return RunWith({"catalogue", path.string()}, more);
    };
  };
}

Setup Patch(const std::string& uids) {
  return [=](const TempFolder& folder) -> Action {
    const fs::path script = folder / "out.rmp";
    return [=](const std::vector<std::string>& more) {
      return RunWith({"patch", "--uids", uids, "--output", script.string()}, more);
    };
  };
}

std::vector<BadInputCase> BadInputCases() {
  std::vector<BadInputCase> cases;
  // Every length short of the last word the program uses is refused on loading; Apply, which
  // reads the file again, refuses the lengths around each word it writes.
  for (std::size_t size = 0; size < testing::kShortestLibrary; ++size) {
    cases.push_back({"show, library of " + std::to_string(size) + " bytes",
                     OnLibrary(LibraryOfSize(size), {"show", "LIB"}), 1, "", TooShort(size)});
  }
  std::vector<std::size_t> apply_sizes = {0, 1, 3, 4, testing::kShortestLibrary - 1};
  for (const testing::ExpectedSlotWord& slot : testing::kExpectedSlotWords)
    apply_sizes.insert(apply_sizes.end(), {slot.first_table + 3, slot.second_table + 3});
  for (const testing::ExpectedIconWord& word : testing::kExpectedIconWords)
    apply_sizes.push_back(word.offset + 3);
  apply_sizes.push_back(testing::kExpectedLabelWord.offset + 3);
  for (std::size_t size : apply_sizes) {
    cases.push_back({"apply, library of " + std::to_string(size) + " bytes",
                     OnLibrary(LibraryOfSize(size), {"apply", "LIB", "--uids", kUids}), 1, "",
                     TooShort(size)});
  }
  cases.push_back(
      {"show --json, library one byte short",
       OnLibrary(LibraryOfSize(testing::kShortestLibrary - 1), {"show", "LIB", "--json"}), 1, "",
       TooShort(6107)});
  cases.push_back({"show, library of the shortest length",
                   OnLibrary(LibraryOfSize(testing::kShortestLibrary), {"show", "LIB", "--json"}),
                   0, testing::ShowJson(testing::ExpectedShow()), ""});

  // A folder where the library should be.
  for (const char* command : {"show", "check"}) {
    cases.push_back({std::string(command) + ", a folder", OnFolder({command, "LIB"}), 1, "",
                     kPrefix + "Cannot open file \"{LIB}\". ..."});
  }
  cases.push_back({"apply, a folder", OnFolder({"apply", "LIB", "--uids", kUids}), 1, "",
                   kPrefix + "Cannot open file \"{LIB}\". ..."});

  // Names that differ from the library's only in letter case.
  for (const char* name :
       {"frmediatoolbar.dll", "FRMEDIATOOLBAR.DLL", "frMediaToolbar.DLL", "FrMediaToolbar.dll"}) {
    cases.push_back({std::string("show, named ") + name,
                     OnLibrary(UnchangedLibrary(), {"show", "LIB"}, name), 1, "", kWrongName});
    cases.push_back({std::string("apply, named ") + name,
                     OnLibrary(UnchangedLibrary(), {"apply", "LIB", "--uids", kUids}, name), 1, "",
                     kWrongName});
  }

  // Names that are not the library's.
  cases.push_back({"show, named frMediaToolbar.dll.bak",
                   OnLibrary(UnchangedLibrary(), {"show", "LIB"}, "frMediaToolbar.dll.bak"), 1, "",
                   kWrongName});
  cases.push_back(
      {"apply, named MediaToolbar.dll",
       OnLibrary(UnchangedLibrary(), {"apply", "LIB", "--uids", kUids}, "MediaToolbar.dll"), 1, "",
       kWrongName});
  // The name as typed is checked, though Windows opens the library by these too; elsewhere
  // nothing has that name.
  for (const char* suffix : {".", " ", "\\."}) {
#ifdef _WIN32
    const std::string refused = kWrongName;
#else
    const std::string refused =
        testing::ErrorLine(testing::NoSuchFileOrFolderMessage(std::string("{LIB}") + suffix));
#endif
    cases.push_back(
        {std::string("apply, the library's path and \"") + suffix + "\"",
         OnLibrary(UnchangedLibrary(), {"apply", std::string("LIB") + suffix, "--uids", kUids}), 1,
         "", refused});
  }

  // Catalogues.
  const std::string long_name(1 << 20, 'n');
  cases.push_back(
      {"list.ini of 1001 sections", Catalogue(Text(Catalogue(1001))), 0, CatalogueLines(1000), ""});
  cases.push_back({"list.ini with sections out of order",
                   Catalogue(Text("[2]\r\nName=Two\r\nUID=2\r\n[1]\r\nName=One\r\nUID=1\r\n"
                                  "[4]\r\nName=Four\r\nUID=4\r\n")),
                   0, "1\t1\tOne\n2\t2\tTwo\n", ""});
  cases.push_back(
      {"list.ini with a 1 MB line",
       Catalogue(Text("[1]\r\nName=" + long_name + "\r\nUID=a1\r\n[2]\r\nName=Two\r\n")), 0,
       "1\tA1\t" + long_name.substr(0, 2047) + "\n2\tUID\tTwo\n", ""});
  // A value ends at its first NUL, as the system's texts do; "[2\0]" names no number.
  cases.push_back(
      {"list.ini with NUL bytes",
       Catalogue(Text(std::string("[1]\r\nName=A\0B\r\nUID=10\0 20\r\n[2\0]\r\nName=Two\r\n", 42))),
       0, "1\t10\tA\n", ""});
  // Without its mark, UTF-16 reads as single-byte text with NULs: no section "1" is found.
  cases.push_back({"list.ini in UTF-16 without a byte-order mark",
                   Catalogue(Utf16WithoutMark("[1]\r\nName=One\r\nUID=101F86E3\r\n")), 0, "", ""});
  cases.push_back({"list.ini with a UID of 9 characters",
                   Catalogue(Text("[1]\r\nName=One\r\nUID=101f86e3a\r\n")), 0,
                   "1\t101F86E3A\tOne\n", ""});
  cases.push_back({"list.ini with a UID of 3000 characters",
                   Catalogue(Text("[1]\r\nName=One\r\nUID=" + std::string(3000, 'b') + "\r\n")), 0,
                   "1\t" + std::string(2047, 'B') + "\tOne\n", ""});

  // UID texts that are not eight hexadecimal digits.
  for (const char* uid : {"101F 6E3", " 101F86E", "+101F86E", "-101F86E", "$101F86E", "0x1F86E3",
                          "101F86\xD0\x95"
                          "3",
                          "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3\xEF\xBC\xA4"
                          "\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93\xEF\xBC\x94"}) {
    cases.push_back({std::string("apply, UID \"") + uid + "\"",
                     OnLibrary(UnchangedLibrary(), {"apply", "LIB", "--uids", UidsWith(uid)}), 1,
                     "", NotHexadecimal(3, uid)});
    cases.push_back({std::string("patch, UID \"") + uid + "\"", Patch(UidsWith(uid)), 1, "",
                     NotHexadecimal(3, uid)});
  }
  // Eight bytes but seven characters, and nine characters.
  for (const char* uid : {"101F86\xD0\x95", "101F86E3\xD0\x95", "101F86E3 "}) {
    cases.push_back({std::string("apply, UID \"") + uid + "\"",
                     OnLibrary(UnchangedLibrary(), {"apply", "LIB", "--uids", UidsWith(uid)}), 1,
                     "", kIncomplete});
    cases.push_back(
        {std::string("patch, UID \"") + uid + "\"", Patch(UidsWith(uid)), 1, "", kIncomplete});
  }
  // Incomplete or non-hexadecimal UIDs in other slots, with the options given.
  const std::pair<std::vector<std::string>, std::string> uid_lists[] = {
      {{"101F86E3,20009A9,0000000B,AB07AA97,10281234"}, kIncomplete},
      {{"101F86E3,20009A9A,,AB07AA97,10281234", "--captions-off"}, kIncomplete},
      {{"101F86E3,20009A9A,0000000B,AB07AA97,102812345"}, kIncomplete},
      {{"101F86E3,20009A9A,0000000B,AB07AA9Z,10281234", "--mbm-icons"},
       NotHexadecimal(4, "AB07AA9Z")},
      {{"101F86E3,+0009A9A,0000000B,AB07AA97,10281234"}, NotHexadecimal(2, "+0009A9A")},
  };
  for (const auto& [uids_and_flags, message] : uid_lists) {
    std::vector<std::string> arguments = {"apply", "LIB", "--uids"};
    arguments.insert(arguments.end(), uids_and_flags.begin(), uids_and_flags.end());
    cases.push_back({"apply, UIDs " + uids_and_flags.front(),
                     OnLibrary(UnchangedLibrary(), arguments), 1, "", message});
  }
  return cases;
}

TEST(CliBadInput, EachGivesAClearMessageOrTheSoundResultAndChangesNothing) {
  for (const BadInputCase& c : BadInputCases()) {
    // A dry run of Apply makes every check Apply makes.
    std::vector<std::vector<std::string>> runs = {{}};
    if (c.name.rfind("apply,", 0) == 0) runs.push_back({"--dry-run"});
    for (const std::vector<std::string>& more : runs) {
      SCOPED_TRACE(c.name + (more.empty() ? "" : ", " + more.front()));
      TempFolder folder;
      const Action action = c.setup(folder);
      const FolderSnapshot before = SnapshotOf(folder.path());
      const CliRun run = action(more);
      EXPECT_EQ(run.status, c.status);
      EXPECT_EQ(run.out, c.out);
      std::string err = c.err;
      const std::size_t lib = err.find("{LIB}");
      if (lib != std::string::npos) err.replace(lib, 5, (folder / kLibraryName).string());
      const std::string ellipsis = "...";
      if (err.size() > ellipsis.size() && err.compare(err.size() - 3, 3, ellipsis) == 0) {
        err.resize(err.size() - 3);
        EXPECT_EQ(run.err.substr(0, err.size()), err);
        EXPECT_GT(run.err.size(), err.size() + 1) << "no reason given";
      } else {
        EXPECT_EQ(run.err, err);
      }
      EXPECT_TRUE(SnapshotOf(folder.path()) == before);
    }
  }
}

}  // namespace
}  // namespace slotwright

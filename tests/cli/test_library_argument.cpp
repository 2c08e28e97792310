// The LIBRARY argument of slotwright-cli's commands: a file by any path, or a folder that stands
// for the library in its sys/bin; a missing library is named and nothing is created.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_messages.h"
#include "tests/cli/cli_runner.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/applied_words.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::CliRun;
using testing::CurrentFolderScope;
using testing::FolderSnapshot;
using testing::kLibraryName;
using testing::kNewUids;
using testing::ReadFile;
using testing::RunTool;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;
using testing::WriteLibrary;

const std::string kNotTheLibrary = testing::ErrorLine(testing::kWrongFileNameMessage);

TEST(CliRefusals, AMissingLibraryGivesTheOpenErrorAndCreatesNothing) {
  TempFolder folder;
  CurrentFolderScope in_folder(folder.path());
  const std::filesystem::path library = std::filesystem::current_path() / kLibraryName;
  // A relative name is taken, and reported, as the file in the current folder.
  for (const std::string& given : {library.string(), std::string(kLibraryName)}) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"show", given},
          std::vector<std::string>{"apply", given, "--uids", kNewUids},
          std::vector<std::string>{"check", given}}) {
      SCOPED_TRACE(arguments.front() + " " + given);
      const CliRun run = RunTool(arguments);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.rfind("slotwright-cli: Cannot open file \"" + library.string() + "\". ", 0),
                0u)
          << run.err;
      EXPECT_TRUE(folder.Names().empty());
    }
  }
}

// The ways of naming a folder: as it is and with a trailing separator; on Windows also as a console
// passes "FOLDER\" typed in quotes: FOLDER\" (the backslash escapes the closing quote).
std::vector<std::string> FolderSpellings(const std::string& folder) {
#if defined(_WIN32)
  return {folder, folder + "/", folder + "\\", folder + "\\\""};
#else
  return {folder, folder + "/"};
#endif
}

TEST(CliLibraryFolder, AFolderStandsForTheLibraryInItsSysBin) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "phone" / "sys" / "bin");
  const std::string library_name = "phone/sys/bin/frMediaToolbar.dll";
  const CurrentFolderScope in_folder(folder.path());
  for (const std::string& phone : {(folder / "phone").string(), std::string("phone")}) {
    for (const std::string& given : FolderSpellings(phone)) {
      SCOPED_TRACE(given);
      const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary(), library_name);
      const CliRun shown = RunTool({"show", given});
      EXPECT_EQ(shown.status, 0) << shown.err;
      EXPECT_EQ(shown.out, ShowText(testing::ExpectedShow()));
      const CliRun checked = RunTool({"check", given});
      EXPECT_EQ(checked.status, 0) << checked.err;
      const CliRun applied = RunTool({"apply", given, "--uids", kNewUids});
      EXPECT_EQ(applied.status, 0) << applied.err;
      EXPECT_TRUE(testing::IsAppliedTo(ReadFile(library), UnchangedLibrary(), testing::kNewUidWords,
                                       false, false));
    }
  }
}

TEST(CliLibraryFolder, AFolderWithoutTheLibraryNamesTheFileItLacks) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "empty");
  struct Case {
    std::string given;
    std::string err_start;
  };
  std::vector<Case> cases;
  const std::filesystem::path in_empty = folder / "empty" / "sys" / "bin" / kLibraryName;
  for (const std::string& given : FolderSpellings((folder / "empty").string()))
    cases.push_back({given, "slotwright-cli: Cannot open file \"" + in_empty.string() + "\". "});
  // A folder that does not exist is one only with a trailing separator; else nothing has the
  // name typed.
  const std::filesystem::path absent = folder / "absent";
  cases.push_back(
      {absent.string(), testing::ErrorLine(testing::NoSuchFileOrFolderMessage(absent.string()))});
  // A Windows path typed wrong, which away from Windows is a name in the current folder.
  const std::string typo = "D:\\phone\\nothere";
  cases.push_back({(folder / typo).string(), testing::ErrorLine(testing::NoSuchFileOrFolderMessage(
                                                 (folder / typo).string()))});
  const std::string in_absent = "slotwright-cli: Cannot open file \"" +
                                (absent / "sys" / "bin" / kLibraryName).string() + "\". ";
  for (const std::string& given : FolderSpellings(absent.string()))
    if (given != absent.string()) cases.push_back({given, in_absent});

  for (const Case& c : cases) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"show", c.given},
          std::vector<std::string>{"apply", c.given, "--uids", kNewUids},
          std::vector<std::string>{"check", c.given}}) {
      SCOPED_TRACE(arguments.front() + " " + c.given);
      const CliRun run = RunTool(arguments);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.substr(0, c.err_start.size()), c.err_start);
    }
  }
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"empty"});
  EXPECT_TRUE(std::filesystem::is_empty(folder / "empty"));
}

// Every command that takes a LIBRARY refuses a file of another name, whatever it holds, and
// changes nothing.
TEST(CliLibraryArgument, EveryCommandRefusesAFileOfAnotherName) {
  for (const char* name : {"other.dll", "frMediaToolbar.dll.bak", "frMediaToolbar.dll.copy"}) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"show"}, std::vector<std::string>{"apply", "--uids", kNewUids},
          std::vector<std::string>{"restore"}, std::vector<std::string>{"check"}}) {
      SCOPED_TRACE(arguments.front() + " " + name);
      TempFolder folder;
      const std::filesystem::path library = WriteLibrary(folder, UnchangedLibrary(), name);
      // A backup beside it, so that restore would have something to put back.
      WriteLibrary(folder, UnchangedLibrary(), std::string(name) + ".bak");
      const FolderSnapshot before = SnapshotOf(folder.path());
      std::vector<std::string> with_library = arguments;
      with_library.insert(with_library.begin() + 1, library.string());
      const CliRun run = RunTool(with_library);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, kNotTheLibrary);
      EXPECT_TRUE(SnapshotOf(folder.path()) == before);
    }
  }
}

}  // namespace
}  // namespace slotwright

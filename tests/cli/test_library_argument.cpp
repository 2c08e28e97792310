// The LIBRARY argument of slotwright-cli's commands: a file by any path, or a folder that stands
// for the library in its sys/bin; a missing library is named and nothing is created.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/applied_words.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::CliRun;
using testing::CurrentFolderScope;
using testing::kLibraryName;
using testing::kNewUids;
using testing::ReadFile;
using testing::RunTool;
using testing::TempFolder;
using testing::UnchangedLibrary;
using testing::WriteLibrary;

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

// The ways of naming a folder: as it is and with a trailing separator.
std::vector<std::string> FolderSpellings(const std::string& folder) {
#if defined(_WIN32)
  return {folder, folder + "/", folder + "\\"};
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
  const std::string not_the_library =
      "slotwright-cli: not a toolbar library: the file name must end in frMediaToolbar.dll\n";
  struct Case {
    std::string given;
    std::string err_start;  // for every command but check
    std::string check_err_start;
  };
  std::vector<Case> cases;
  const std::filesystem::path in_empty = folder / "empty" / "sys" / "bin" / kLibraryName;
  for (const std::string& given : FolderSpellings((folder / "empty").string())) {
    const std::string cannot_open =
        "slotwright-cli: Cannot open file \"" + in_empty.string() + "\". ";
    cases.push_back({given, cannot_open, cannot_open});
  }
  // A folder that does not exist is one only with a trailing separator; else it is a file of
  // another name, which check reads all the same.
  const std::filesystem::path absent = folder / "absent";
  cases.push_back({absent.string(), not_the_library,
                   "slotwright-cli: Cannot open file \"" + absent.string() + "\". "});
  const std::string in_absent = "slotwright-cli: Cannot open file \"" +
                                (absent / "sys" / "bin" / kLibraryName).string() + "\". ";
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
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"empty"});
  EXPECT_TRUE(std::filesystem::is_empty(folder / "empty"));
}

}  // namespace
}  // namespace slotwright

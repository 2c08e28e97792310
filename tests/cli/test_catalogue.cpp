// slotwright-cli catalogue: list.ini read as the window reads it, one entry a line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/program_folder.h"
#include "tests/cli/cli_runner.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::CliRun;
using testing::RunTool;
using testing::TempFolder;

// Runs the catalogue command on list.ini files that each test writes first, then compares exit
// status, standard output and standard error. The plain listing is one tab-separated line per
// entry, while --json puts the same entries in one object and adds their per-language names. Most
// tests pass the path as an argument; the last passes none, so the tool looks in the program's own
// folder and the test has to clean up there.
TEST(CliCatalogue, PrintsNumberUidAndNameOnePerLine) {
  TempFolder folder;
  // There is no [4], so the listing ends at 3 and the complete entry [5] is not printed. The
  // lower-case 101f86e3 comes out as 101F86E3, and an entry without a UID line shows the word UID
  // in that column.
  const std::filesystem::path list =
      folder.Write("list.ini", std::string("[1]\r\nName=Музыка\r\nUID=101f86e3\r\n"
                                           "[2]\r\nName=Camera app\r\nUID=101F857A\r\n"
                                           "[3]\r\nName=No UID\r\n"
                                           "[5]\r\nName=Never read\r\nUID=10000000\r\n"));
  const CliRun run = RunTool({"catalogue", list.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "1\t101F86E3\tМузыка\n"
            "2\t101F857A\tCamera app\n"
            "3\tUID\tNo UID\n");
  EXPECT_EQ(run.err, "");
}

// The names in the window's languages: only in the JSON object, the listing as it always was.
TEST(CliCatalogue, JsonCarriesEveryNameOfAnEntry) {
  TempFolder folder;
  // Entry 3 has an empty Name_en, which must be left out of "names" rather than given as an empty
  // string.
  const std::filesystem::path list = folder.Write(
      "list.ini", std::string("[1]\r\nName=Музыка\r\nName_en=Music\r\nName_ru=Музыка!\r\n"
                              "UID=102072c3\r\n"
                              "[2]\r\nName=Camera\r\nName_ru=Камера\r\nUID=101F857A\r\n"
                              "[3]\r\nName=Clock\r\nName_en=\r\n"));
  const CliRun plain = RunTool({"catalogue", list.string()});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.out,
            "1\t102072C3\tМузыка\n"
            "2\t101F857A\tCamera\n"
            "3\tUID\tClock\n");
  const CliRun json = RunTool({"catalogue", list.string(), "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out,
            "{\"entries\":["
            "{\"number\":1,\"uid\":\"102072C3\",\"name\":\"Музыка\","
            "\"names\":{\"en\":\"Music\",\"ru\":\"Музыка!\"}},"
            "{\"number\":2,\"uid\":\"101F857A\",\"name\":\"Camera\",\"names\":{\"ru\":\"Камера\"}},"
            "{\"number\":3,\"uid\":\"UID\",\"name\":\"Clock\",\"names\":{}}"
            "]}\n");
  EXPECT_EQ(json.err, "");
  const std::filesystem::path empty = folder.Write("empty.ini", std::string());
  EXPECT_EQ(RunTool({"catalogue", empty.string(), "--json"}).out, "{\"entries\":[]}\n");
}

TEST(CliCatalogue, AFileThatCannotBeOpenedIsAnError) {
  TempFolder folder;
  // A directory with the expected name exists but cannot be read as a file, so an existence check
  // alone would not catch it.
  std::filesystem::create_directory(folder / "list.ini");
  for (const std::filesystem::path& path : {folder / "absent.ini", folder / "list.ini"}) {
    SCOPED_TRACE(path.string());
    const CliRun run = RunTool({"catalogue", path.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    const std::string start = "slotwright-cli: Cannot open file \"" + path.string() + "\". ";
    // rfind with position 0 matches only at the very start, which makes this a prefix test.
    EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
    // The extra 1 is for the closing newline, so a message that ends right after the prefix fails.
    EXPECT_GT(run.err.size(), start.size() + 1) << "no reason given";
  }
}

TEST(CliCatalogue, ReadsListIniBesideTheProgramByDefault) {
  const std::filesystem::path list = std::filesystem::path(ProgramFolder()) / "list.ini";
  // This must come before the guard below, whose destructor would delete a list.ini that the test
  // did not create.
  if (std::filesystem::exists(list)) GTEST_SKIP() << "a list.ini already lies beside the tests";
  struct RemoveAfterwards {
    std::filesystem::path path;
    ~RemoveAfterwards() {
      // The error_code overload reports failure without throwing, which matters inside a
      // destructor.
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } remove_afterwards{list};
  const CliRun none = RunTool({"catalogue"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err.rfind("slotwright-cli: Cannot open file \"" + list.string() + "\". ", 0), 0u)
      << none.err;
  {
    // The inner block closes the stream, so the text is on disk before the tool reads it.
    std::ofstream file(list, std::ios::binary);
    file << "[1]\nName=Beside the program\nUID=20001234\n";
  }
  const CliRun run = RunTool({"catalogue"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1\t20001234\tBeside the program\n");
}

}  // namespace
}  // namespace slotwright

// A folder whose name is not UTF-8, as a POSIX name may be: the commands that name it in JSON show
// the stray byte as a replacement character and report the work they did as done.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/cli/cli_runner.h"
#include "tests/cli/cli_test_support.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::RunTool;

TEST(CliNamesNotUtf8, ApplyAndRestoreSayInJsonWhatTheyWrote) {
  testing::TempFolder folder;
  fs::create_directory(folder / "phone\xFF");
  const fs::path library =
      folder.Write("phone\xFF/frMediaToolbar.dll", testing::UnchangedLibrary());
  // The folder's byte 0xFF, shown as U+FFFD.
  const std::string shown = (folder / "phone").string() + "\xEF\xBF\xBD/frMediaToolbar.dll";

  const CliRun applied =
      RunTool({"apply", library.string(), "--uids", testing::kNewUids, "--json"});
  EXPECT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(applied.out, "{\"library\":\"" + shown + "\",\"backup\":\"made\",\"backup_file\":\"" +
                             shown + ".bak\"}\n");
  EXPECT_NE(testing::ReadFile(library), testing::UnchangedLibrary());

  const CliRun restored = RunTool({"restore", library.string(), "--json"});
  EXPECT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(restored.out, "{\"library\":\"" + shown + "\",\"backup\":\"kept\",\"backup_file\":\"" +
                              shown + ".bak\"}\n");
  EXPECT_EQ(testing::ReadFile(library), testing::UnchangedLibrary());
}

}  // namespace
}  // namespace slotwright

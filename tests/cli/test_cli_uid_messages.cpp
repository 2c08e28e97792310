// A UID that is 8 characters long but not hexadecimal: apply and patch name its slot and its text,
// and write nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_messages.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::CliRun;
using testing::RunTool;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;

TEST(CliUidMessages, ANonHexadecimalUidIsNamedByItsSlotAndText) {
  struct Case {
    std::string uids;
    std::string message;
  };
  const Case cases[] = {
      {"1O1F86E3,20009A9A,0000000B,AB07AA97,10281234",
       "slot 1: \"1O1F86E3\" is not 8 hexadecimal digits"},
      {"101F86E3,20009A9A,12G45678,AB07AA97,10281234",
       "slot 3: \"12G45678\" is not 8 hexadecimal digits"},
      // The first in slot order, when two are wrong.
      {"101F86E3,20009A9A,0000000B,AB07AA9Z,1028123x",
       "slot 4: \"AB07AA9Z\" is not 8 hexadecimal digits"},
      {"101F86E3,20009A9A,0000000B,AB07AA97,0x281234",
       "slot 5: \"0x281234\" is not 8 hexadecimal digits"},
      // An incomplete UID in a later slot is refused first, as before.
      {"1O1F86E3,20009A9A,0000000B,AB07AA97,1028123", testing::kIncompleteUidMessage},
  };
  for (const Case& c : cases) {
    for (const char* command : {"apply", "patch"}) {
      SCOPED_TRACE(std::string(command) + " " + c.uids);
      TempFolder folder;
      const auto library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
      const auto before = SnapshotOf(folder.path());
      const std::vector<std::string> arguments =
          std::string(command) == "apply"
              ? std::vector<std::string>{"apply", library.string(), "--uids", c.uids}
              : std::vector<std::string>{"patch", "--uids", c.uids, "--output",
                                         (folder / "out.rmp").string()};
      const CliRun run = RunTool(arguments);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, testing::ErrorLine(c.message));
      EXPECT_TRUE(SnapshotOf(folder.path()) == before);
    }
  }
}

}  // namespace
}  // namespace slotwright

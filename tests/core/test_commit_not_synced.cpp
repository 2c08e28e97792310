// An Apply whose library is put in place but whose folder cannot then be synced: the user is told,
// and the backup, the one copy of the library as it was, stays beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/library_apply.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::FaultStep;
using testing::FaultyFileSystem;
using testing::ReadFile;
using testing::TempFolder;
using testing::UnchangedLibrary;

const SlotTexts kNewUids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};

TEST(CommitNotSynced, ReportsTheLibraryAndKeepsTheBackup) {
  TempFolder folder;
  const Bytes original = UnchangedLibrary();
  const auto library = folder.Write("frMediaToolbar.dll", original);
  FaultyFileSystem files(FaultStep::kReplaceNotSynced);
  const ApplyPlan plan = PlanApply(files, library, kNewUids, {true, true});
  ASSERT_FALSE(plan.refusal);
  try {
    CommitApply(files, plan, Backup::kKeepFirst);
    ADD_FAILURE() << "no error";
  } catch (const FileWriteError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot write file \"" + library.string() +
                  "\". Injected failure. The new content is in place but may not be on the disk "
                  "yet.");
  }
  EXPECT_EQ(folder.Names(),
            (std::vector<std::string>{"frMediaToolbar.dll", "frMediaToolbar.dll.bak"}));
  EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), original);
  EXPECT_EQ(ReadFile(library), plan.after);
}

}  // namespace
}  // namespace slotwright

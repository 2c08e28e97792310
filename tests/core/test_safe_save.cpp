// A failure at any step of saving leaves the file as it was and no temporary file behind.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/library_apply.h"
#include "core/patch_script.h"
#include "core/safe_save.h"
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

const FaultStep kSaveSteps[] = {FaultStep::kCreateTemporary, FaultStep::kWrite,
                                FaultStep::kShortWrite,      FaultStep::kFlush,
                                FaultStep::kClose,           FaultStep::kReplace};

TEST(SafeSave, ReplacesTheWholeContent) {
  TempFolder folder;
  const auto target = folder.Write("file", std::string(5000, 'o'));
  FaultyFileSystem files(FaultStep::kNone);
  SaveReplacing(files, target, Bytes(3, 'n'));
  EXPECT_EQ(ReadFile(target), Bytes(3, 'n'));
  SaveReplacing(files, folder / "new", Bytes(2, 'n'));
  EXPECT_EQ(ReadFile(folder / "new"), Bytes(2, 'n'));
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"file", "new"}));
}

TEST(SafeSave, AFailureAtAnyStepKeepsTheOldFile) {
  for (FaultStep step : kSaveSteps) {
    TempFolder folder;
    const auto target = folder.Write("file", std::string(5000, 'o'));
    FaultyFileSystem files(step);
    EXPECT_THROW(SaveReplacing(files, target, Bytes(6000, 'n')), FileError)
        << static_cast<int>(step);
    EXPECT_EQ(ReadFile(target), Bytes(5000, 'o')) << static_cast<int>(step);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"file"}) << static_cast<int>(step);
  }
}

TEST(SafeSave, ApplyReportsEveryStepAgainstTheLibraryWithTheSystemReason) {
  const FaultStep steps[] = {FaultStep::kProbeWritable,   FaultStep::kReadWholeFile,
                             FaultStep::kCreateTemporary, FaultStep::kWrite,
                             FaultStep::kShortWrite,      FaultStep::kFlush,
                             FaultStep::kClose,           FaultStep::kReplace};
  const SlotTexts uids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};
  for (FaultStep step : steps) {
    TempFolder folder;
    const auto library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
    const auto stamp = std::filesystem::last_write_time(library);
    FaultyFileSystem files(step);
    try {
      ApplyToLibrary(files, library, uids, {true, true});
      ADD_FAILURE() << "no error at step " << static_cast<int>(step);
    } catch (const FileError& error) {
      EXPECT_EQ(error.path(), library) << static_cast<int>(step);
      EXPECT_FALSE(error.reason().empty());
    }
    EXPECT_EQ(ReadFile(library), UnchangedLibrary()) << static_cast<int>(step);
    EXPECT_EQ(std::filesystem::last_write_time(library), stamp);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"frMediaToolbar.dll"});
  }
}

TEST(SafeSave, PatchScriptFailuresNameTheScript) {
  const SlotTexts uids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};
  for (FaultStep step : kSaveSteps) {
    TempFolder folder;
    const auto script = folder / "Mediabar MOD.rmp";
    FaultyFileSystem files(step);
    try {
      WritePatchScript(files, script, uids, false);
      ADD_FAILURE() << "no error at step " << static_cast<int>(step);
    } catch (const FileCreateError& error) {
      EXPECT_EQ(error.path(), script);
    }
    EXPECT_TRUE(folder.Names().empty()) << static_cast<int>(step);
  }
}

}  // namespace
}  // namespace slotwright

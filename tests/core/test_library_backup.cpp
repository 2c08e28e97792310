// The copy of the library the first Apply keeps, and putting it back: the oldest copy is never
// overwritten, and a failure anywhere leaves the library and its folder as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/library_apply.h"
#include "core/library_backup.h"
#include "core/word_access.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::Fault;
using testing::FaultStep;
using testing::FaultyFileSystem;
using testing::FolderSnapshot;
using testing::NamesOf;
using testing::ReadFile;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;

// The two sets differ in every slot, so the word at 0x5C0 tells which Apply wrote last.
const SlotTexts kFirstUids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};
const SlotTexts kSecondUids = {"10281234", "10281235", "10281236", "10281237", "10281238"};

// Plans and commits one Apply, as the window does after the user said yes.
void Apply(FileSystem& files, const FilePath& library, const SlotTexts& uids, Backup backup) {
  const ApplyPlan plan = PlanApply(files, library, uids, {true, true});
  // ASSERT_TRUE needs a function that returns void, and it leaves only this helper: the calling
  // test goes on after a failure here.
  ASSERT_TRUE(plan.CanCommit());
  CommitApply(files, plan, backup);
}

TEST(Backup, TheFirstApplyKeepsTheLibraryAsReadAndLaterOnesKeepThatCopy) {
  // The suffix is added to the whole file name, extension included. The second name is longer than
  // the library's own but ends with it, and its backup must keep the longer name.
  const std::pair<const char*, const char*> names[] = {
      {"frMediaToolbar.dll", "frMediaToolbar.dll.bak"},
      {"old frMediaToolbar.dll", "old frMediaToolbar.dll.bak"},
  };
  for (const auto& [library_name, backup_name] : names) {
    SCOPED_TRACE(library_name);
    TempFolder folder;
    const Bytes original = UnchangedLibrary();
    const auto library = folder.Write(library_name, original);

    Apply(SystemFileSystem(), library, kFirstUids, Backup::kKeepFirst);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{library_name, backup_name}));
    EXPECT_EQ(ReadFile(folder / backup_name), original);
    EXPECT_EQ(LoadWordLE(ReadFile(library), 0x5C0), 0x101F86E3u);

    // The library now holds the first set of UIDs. A backup taken again at this point would hold
    // those and lose the original, which is what the next comparison would show.
    Apply(SystemFileSystem(), library, kSecondUids, Backup::kKeepFirst);
    EXPECT_EQ(ReadFile(folder / backup_name), original);
    EXPECT_EQ(LoadWordLE(ReadFile(library), 0x5C0), 0x10281234u);
  }
}

TEST(Backup, AnExistingBackupIsNeverOverwrittenAndNoneIsMadeWhenNotWanted) {
  TempFolder folder;
  const auto library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
  // Deliberately not a library: whatever file already has the backup's name is kept, without
  // regard to its contents.
  const std::string older = "the phone's own, from long ago";
  folder.Write("frMediaToolbar.dll.bak", older);
  Apply(SystemFileSystem(), library, kFirstUids, Backup::kKeepFirst);
  EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), Bytes(older.begin(), older.end()));

  TempFolder other;
  const auto unbacked = other.Write("frMediaToolbar.dll", UnchangedLibrary());
  Apply(SystemFileSystem(), unbacked, kFirstUids, Backup::kNone);
  EXPECT_EQ(other.Names(), std::vector<std::string>{"frMediaToolbar.dll"});
}

// A file system that does not see the backup, as when another program makes it between the look
// and the write: the one-step placing must still refuse to replace it.
class BlindToBackups : public FaultyFileSystem {
 public:
  // The base class injects no fault here; only the answers of the two queries below differ from
  // the real folder.
  BlindToBackups() : FaultyFileSystem(FaultStep::kNone) {}
  // Both queries have to tell the same story, or code that asks the other one would still find the
  // backup.
  FileKind KindOf(const FilePath& path) override {
    return IsBackup(path) ? FileKind::kMissing : FaultyFileSystem::KindOf(path);
  }
  bool IsRegularFile(const FilePath& path) override {
    return !IsBackup(path) && FaultyFileSystem::IsRegularFile(path);
  }

 private:
  static bool IsBackup(const FilePath& path) {
    const std::string text = PathText(path);
    // The size test must come first: for a text of three characters size() - 4 would wrap round to
    // a huge position, and compare would throw std::out_of_range.
    return text.size() >= 4 && text.compare(text.size() - 4, 4, ".bak") == 0;
  }
};

TEST(Backup, WhatStandsInTheBackupsPlaceIsKeptAndNothingIsWritten) {
  struct Case {
    const char* name;
    bool folder;  // a folder of the backup's name; otherwise a file the check did not see
  };
  // The folder is hidden from the queries just as the file is, so both cases get as far as placing
  // the backup and fail there.
  for (const Case& c : {Case{"a folder", true}, Case{"a file that appeared", false}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
    if (c.folder) {
      std::filesystem::create_directory(folder / "frMediaToolbar.dll.bak");
    } else {
      folder.Write("frMediaToolbar.dll.bak", std::string("older"));
    }
    // Taken after the obstacle is in place, so the final comparison covers the obstacle, the
    // library and any temporary file.
    const FolderSnapshot before = SnapshotOf(folder.path());
    BlindToBackups files;
    const ApplyPlan plan = PlanApply(files, library, kFirstUids, {});
    try {
      CommitApply(files, plan, Backup::kKeepFirst);
      ADD_FAILURE() << "no error";
    } catch (const FileCreateError& error) {
      // The error must name the backup and not the library, since that is the file that could not
      // be made.
      EXPECT_EQ(error.path(), folder / "frMediaToolbar.dll.bak");
    }
    EXPECT_TRUE(SnapshotOf(folder.path()) == before);
  }
}

// --- every fault of an Apply that keeps a backup

// Small enough that each of the two files takes several writes.
constexpr std::size_t kWriteLimit = 2048;

// Runs one Apply without faults and returns how often it reached the step. The fault test uses
// this number to fail each of those calls in turn.
int CallsOf(FaultStep step, Backup backup) {
  TempFolder folder;
  const auto library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
  FaultyFileSystem counting(FaultStep::kNone);
  // The shortest library has 0x17DC = 6108 bytes, so a file takes at least three writes of 2048
  // bytes and a fault can strike in the middle of one.
  counting.LimitWriteSize(kWriteLimit);
  Apply(counting, library, kFirstUids, backup);
  return counting.Calls(step);
}

TEST(BackupFaults, NoFailureLeavesTheLibraryChangedOrABackupMade) {
  const FaultStep steps[] = {
      FaultStep::kCreateTemporary, FaultStep::kWrite, FaultStep::kShortWrite, FaultStep::kDiskFull,
      FaultStep::kFlush,           FaultStep::kClose, FaultStep::kPlaceAsNew, FaultStep::kReplace};
  int cases = 0;
  for (FaultStep step : steps) {
    // A short write and a full disk are ways for a write to fail, so their calls are counted under
    // kWrite.
    const bool is_write = step == FaultStep::kShortWrite || step == FaultStep::kDiskFull;
    const FaultStep counted = is_write ? FaultStep::kWrite : step;
    // The count with a backup less the count without one gives the backup's share. With six writes
    // against three, calls 1 to 3 would be the backup's and 4 to 6 the library's. A step that is
    // not reached without a backup belongs to the backup alone.
    const int calls = CallsOf(counted, Backup::kKeepFirst);
    // The backup is written first: its calls come before the library's.
    const int backup_calls = calls - CallsOf(counted, Backup::kNone);
    // With no calls the loop below would not run, and the step would pass without being tested.
    ASSERT_GE(calls, 1) << static_cast<int>(step);
    for (int call = 1; call <= calls; ++call) {
      for (bool clean_up_refused : {false, true}) {
        SCOPED_TRACE("step " + std::to_string(static_cast<int>(step)) + " call " +
                     std::to_string(call) + (clean_up_refused ? ", clean-up refused" : ""));
        ++cases;
        TempFolder folder;
        const Bytes original = UnchangedLibrary();
        const auto library = folder.Write("frMediaToolbar.dll", original);
        const FolderSnapshot before = SnapshotOf(folder.path());
        // The fault strikes one numbered call of the step, and the optional second one refuses the
        // first clean-up that follows from it.
        std::vector<Fault> faults = {{step, call}};
        if (clean_up_refused) faults.push_back({FaultStep::kCleanUp, 1});
        FaultyFileSystem files(faults);
        // Must be the limit used in CallsOf, or the number of writes would differ and the call
        // numbers would no longer point at the same writes.
        files.LimitWriteSize(kWriteLimit);
        const ApplyPlan plan = PlanApply(files, library, kFirstUids, {true, true});

        const bool names_backup = call <= backup_calls;
        // Both a short write and a full disk must surface as the disk-full reason. A plain kWrite
        // fault is not in is_write and carries the general injected reason.
        const std::string reason =
            is_write ? FaultyFileSystem::kDiskFullReason : FaultyFileSystem::kReason;
        try {
          CommitApply(files, plan, Backup::kKeepFirst);
          ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
          // The message tells the user which file failed: creating the backup or writing the
          // library. The catch takes the common base class because the two are different errors.
          const std::string expected =
              names_backup ? "Cannot create file \"" + PathText(folder / "frMediaToolbar.dll.bak")
                           : "Cannot write file \"" + PathText(library);
          EXPECT_EQ(std::string(error.what()), expected + "\". " + reason);
        }

        // If the library's own steps fail, the backup is already in place. The folder matches the
        // earlier snapshot only if that new backup is removed again along with the temporary
        // files.
        if (!clean_up_refused) {
          EXPECT_TRUE(SnapshotOf(folder.path()) == before)
              << ::testing::PrintToString(NamesOf(SnapshotOf(folder.path())));
          continue;
        }
        // A refused removal may leave a hidden temporary file, or the backup it just made,
        // holding the library as it was; the library itself is untouched.
        EXPECT_EQ(ReadFile(library), original);
        for (const std::string& name : NamesOf(SnapshotOf(folder.path()))) {
          if (name == "frMediaToolbar.dll") continue;
          if (name == "frMediaToolbar.dll.bak") {
            EXPECT_EQ(ReadFile(folder / name), original);
          } else {
            // A leading dot marks a temporary file, the one other kind of name that may remain.
            EXPECT_EQ(name.front(), '.') << name;
          }
        }
      }
    }
  }
  // Puts the number of cases into the test report, so a drop in coverage can be seen there.
  RecordProperty("fault_cases", cases);
}

// --- putting the backup back

TEST(Restore, PutsTheBackupBackAndKeepsIt) {
  struct Case {
    const char* name;
    bool library_removed;  // the library was deleted after the Apply
  };
  for (const Case& c : {Case{"changed library", false}, Case{"library deleted", true}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const Bytes original = UnchangedLibrary();
    const auto library = folder.Write("frMediaToolbar.dll", original);
    Apply(SystemFileSystem(), library, kFirstUids, Backup::kKeepFirst);
    // Restoring needs only the backup, so it must also work when there is no library left to
    // replace.
    if (c.library_removed) std::filesystem::remove(library);

    EXPECT_EQ(RestoreFromBackup(SystemFileSystem(), library), RestoreStatus::kRestored);
    EXPECT_EQ(ReadFile(library), original);
    // The backup is copied and not moved, so the library can be restored again later.
    EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), original);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"frMediaToolbar.dll", "frMediaToolbar.dll.bak"}));
  }
}

TEST(Restore, WithoutABackupChangesNothing) {
  TempFolder folder;
  const auto library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
  std::filesystem::create_directory(folder / "frMediaToolbar.dll.bak");  // not a backup
  const FolderSnapshot before = SnapshotOf(folder.path());
  // A folder with the backup's name counts as no backup, and this is reported as a status and not
  // thrown.
  EXPECT_EQ(RestoreFromBackup(SystemFileSystem(), library), RestoreStatus::kNoBackup);
  EXPECT_TRUE(SnapshotOf(folder.path()) == before);
}

TEST(Restore, AFailureAtAnyStepLeavesTheLibraryAsItWas) {
  // The steps run from the checks before any writing to the final replacement. The expected throw
  // also proves that restoring reaches each step, since a fault that is never reached raises
  // nothing.
  for (FaultStep step :
       {FaultStep::kProbeWritable, FaultStep::kReadWholeFile, FaultStep::kCreateTemporary,
        FaultStep::kWrite, FaultStep::kFlush, FaultStep::kClose, FaultStep::kReplace}) {
    SCOPED_TRACE(static_cast<int>(step));
    TempFolder folder;
    // A hundred 'n' bytes differ from the backup in length and content, so a partial or early
    // overwrite shows. They also make too short a library to load, yet restoring must get past
    // that to the later steps.
    const auto library = folder.Write("frMediaToolbar.dll", std::string(100, 'n'));
    folder.Write("frMediaToolbar.dll.bak", UnchangedLibrary());
    const FolderSnapshot before = SnapshotOf(folder.path());
    FaultyFileSystem files(step);
    EXPECT_THROW(RestoreFromBackup(files, library), FileError);
    EXPECT_TRUE(SnapshotOf(folder.path()) == before);
  }
}

}  // namespace
}  // namespace slotwright

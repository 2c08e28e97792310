// What counts as a library's backup: only a regular file, never a link, long enough and equal to
// the library outside the words Apply writes. Restore puts back nothing else unless forced, Apply
// sees that it would keep the library nowhere, and every commit first reads the library again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

namespace fs = std::filesystem;
using testing::FaultStep;
using testing::FaultyFileSystem;
using testing::FolderSnapshot;
using testing::NamesOf;
using testing::ReadFile;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;

// Sets up a folder with frMediaToolbar.dll and various things at the name frMediaToolbar.dll.bak,
// plans an apply or a restore, and checks the verdict and what is left on disk. The first tests
// use the system's own files and tables of backups to refuse or accept. The later ones pass a
// FaultyFileSystem whose hooks alter the folder at a chosen read or placing, so that a change
// falls between plan and commit or inside either. What the plan recorded about library and backup
// must still hold when the commit runs.
const SlotTexts kUids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};

// Takes the bytes by value, so the caller's copy stays as it is. The value must differ from what
// the fixture holds at the offset; otherwise the result equals the fixture and the cases built on
// it test nothing.
Bytes WithByte(Bytes bytes, std::size_t offset, std::uint8_t value) {
  bytes.at(offset) = value;
  return bytes;
}

// The library after an Apply of kUids with both options: it differs from the fixture only in the
// words Apply writes.
Bytes AppliedLibrary() {
  Bytes bytes = UnchangedLibrary();
  // These seven words must not count when backup and library are compared, so the value stored is
  // of no importance: the unchanged fixture must still be accepted as the backup of this library.
  for (std::uint32_t offset : {0x5C0u, 0x5C4u, 0xD00u, 0xD04u, 0xC4Cu, 0xC38u, 0x1790u})
    StoreWordLE(bytes, offset, 0x12345678);
  return bytes;
}

// One thing that must not pass as a backup. make runs after the library is in place, and check and
// kind are what PlanRestore and PlanApply both have to report for it.
struct BadBackup {
  const char* name;
  std::function<void(const TempFolder&)> make;  // makes frMediaToolbar.dll.bak
  BackupCheck check;
  FileKind kind;
};

void WriteBackup(const TempFolder& folder, const Bytes& bytes) {
  folder.Write("frMediaToolbar.dll.bak", bytes);
}

// The cases go from length to content to kind of file. A text of 0x1A00 bytes is long enough and
// still must give kNotALibrary, not kDiffers, because kDiffers is the one verdict here that
// forcing may override.
std::vector<BadBackup> BadBackups() {
  std::vector<BadBackup> cases = {
      {"empty", [](const TempFolder& f) { WriteBackup(f, Bytes{}); }, BackupCheck::kTooShort,
       FileKind::kRegular},
      {"one byte short",
       [](const TempFolder& f) {
         Bytes shortened = UnchangedLibrary();
         // One byte under the minimum, the longest file that is still too short.
         shortened.resize(testing::kShortestLibrary - 1);
         WriteBackup(f, shortened);
       },
       BackupCheck::kTooShort, FileKind::kRegular},
      {"text", [](const TempFolder& f) { f.Write("frMediaToolbar.dll.bak", std::string("notes")); },
       BackupCheck::kTooShort, FileKind::kRegular},
      {"another build, one byte apart",
       [](const TempFolder& f) { WriteBackup(f, WithByte(UnchangedLibrary(), 0x1000, 0)); },
       BackupCheck::kDiffers, FileKind::kRegular},
      {"another build, longer",
       [](const TempFolder& f) { WriteBackup(f, UnchangedLibrary(0x1A04)); }, BackupCheck::kDiffers,
       FileKind::kRegular},
      {"a text as long as a library",
       [](const TempFolder& f) { WriteBackup(f, Bytes(0x1A00, 'n')); }, BackupCheck::kNotALibrary,
       FileKind::kRegular},
      {"a folder", [](const TempFolder& f) { fs::create_directory(f / "frMediaToolbar.dll.bak"); },
       BackupCheck::kNotAFile, FileKind::kFolder},
  };
#ifndef _WIN32
  // The link leads to a perfect copy, so a check that followed it would accept the backup; being a
  // link is the only ground for refusal.
  cases.push_back({"a link to a copy of the library",
                   [](const TempFolder& f) {
                     const auto copy = f.Write("copy", UnchangedLibrary());
                     fs::create_symlink(copy, f / "frMediaToolbar.dll.bak");
                   },
                   BackupCheck::kNotAFile, FileKind::kLink});
  // The target is never created. create_symlink does not need it to exist, and the verdict must
  // still be kNotAFile with kLink rather than a missing backup.
  cases.push_back(
      {"a dangling link",
       [](const TempFolder& f) { fs::create_symlink(f / "gone", f / "frMediaToolbar.dll.bak"); },
       BackupCheck::kNotAFile, FileKind::kLink});
#endif
  return cases;
}

TEST(BackupRules, OnlyACopyOfTheLibraryIsRestoredAndARefusalChangesNothing) {
  for (const BadBackup& c : BadBackups()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto library = folder.Write("frMediaToolbar.dll", AppliedLibrary());
    c.make(folder);
    const FolderSnapshot before = SnapshotOf(folder.path());

    const RestorePlan plan = PlanRestore(SystemFileSystem(), library);
    EXPECT_EQ(plan.backup.check, c.check);
    EXPECT_EQ(plan.backup.kind, c.kind);
    EXPECT_FALSE(plan.CanCommit(false));
    // Forcing puts back another build, and nothing shorter or other than a file.
    EXPECT_EQ(plan.CanCommit(true), c.check == BackupCheck::kDiffers);
    // The one-call restore is tried on the same folder as the plan, so the snapshot after it
    // covers both: neither may leave a trace.
    EXPECT_NE(RestoreFromBackup(SystemFileSystem(), library), RestoreStatus::kRestored);
    EXPECT_TRUE(SnapshotOf(folder.path()) == before)
        << ::testing::PrintToString(NamesOf(SnapshotOf(folder.path())));
  }
}

TEST(BackupRules, TheFirstApplySeesABackupThatIsNotOne) {
  for (const BadBackup& c : BadBackups()) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
    c.make(folder);
    const FolderSnapshot before = SnapshotOf(folder.path());
    // The backup's fault is reported in plan.backup while refusal stays empty, as nothing is wrong
    // with the library itself. The empty braces leave the options at their defaults. No commit
    // follows: this is about what the plan sees.
    const ApplyPlan plan = PlanApply(SystemFileSystem(), library, kUids, {});
    EXPECT_FALSE(plan.refusal);
    EXPECT_EQ(plan.backup.check, c.check);
    EXPECT_EQ(plan.backup.kind, c.kind);
    EXPECT_TRUE(SnapshotOf(folder.path()) == before);
  }
}

TEST(BackupRules, ACopyOfTheLibraryOrNoneIsWhatApplyKeeps) {
  struct Case {
    const char* name;
    bool backup;
    BackupCheck check;
  };
  // The library is in its applied state both times. With a backup present the two files differ in
  // the seven words, which must not count; with none, the verdict is kMissing and not one of the
  // faults above.
  for (const Case& c :
       {Case{"none yet", false, BackupCheck::kMissing},
        Case{"the library before an earlier apply", true, BackupCheck::kAccepted}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const auto library = folder.Write("frMediaToolbar.dll", AppliedLibrary());
    if (c.backup) folder.Write("frMediaToolbar.dll.bak", UnchangedLibrary());
    EXPECT_EQ(PlanApply(SystemFileSystem(), library, kUids, {}).backup.check, c.check);
  }
}

TEST(BackupRules, RestorePutsBackACopyOrWhenForcedAnotherBuild) {
  struct Case {
    const char* name;
    Bytes backup;
    bool library_there;
    Bytes library;  // when there
    bool force;
  };
  const Bytes other_build = WithByte(UnchangedLibrary(0x1C00), 0x40, 0x11);
  // Where a library is there to compare with, another build needs force. Once the library is gone
  // there is nothing to hold the backup against, so the same build goes back unforced; a library
  // of 100 bytes does not stand in the way either.
  const Case cases[] = {
      {"a copy before an apply", UnchangedLibrary(), true, AppliedLibrary(), false},
      {"the library is gone", UnchangedLibrary(), false, {}, false},
      {"the library is too short to be one", UnchangedLibrary(), true, Bytes(100, 'n'), false},
      {"another build, forced", other_build, true, AppliedLibrary(), true},
      {"another build, the library gone", other_build, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path library = folder / "frMediaToolbar.dll";
    if (c.library_there) folder.Write("frMediaToolbar.dll", c.library);
    folder.Write("frMediaToolbar.dll.bak", c.backup);
    const RestorePlan plan = PlanRestore(SystemFileSystem(), library);
    ASSERT_TRUE(plan.CanCommit(c.force));
    CommitRestore(SystemFileSystem(), plan);
    EXPECT_EQ(ReadFile(library), c.backup);
    // Restoring copies: the backup stays and can be used again, and the folder holds no third name
    // such as a temporary file.
    EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), c.backup);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"frMediaToolbar.dll", "frMediaToolbar.dll.bak"}));
  }
}

// --- the commit reads the library again

TEST(CommitReread, AnApplyWritesNothingIntoALibraryChangedSinceItsPlan) {
  for (const bool had_backup : {false, true}) {
    SCOPED_TRACE(had_backup ? "a backup was there" : "the first apply");
    TempFolder folder;
    const auto library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
    if (had_backup) folder.Write("frMediaToolbar.dll.bak", UnchangedLibrary());
    // kNone asks for no failure; the object serves here to count calls and to make a change at a
    // chosen one.
    FaultyFileSystem files(FaultStep::kNone);
    const ApplyPlan plan = PlanApply(files, library, kUids, {true, true});
    ASSERT_TRUE(plan.CanCommit());
    // Another program writes the library while the user is asked, say.
    const Bytes replaced = WithByte(UnchangedLibrary(), 0x20, 0x77);
    // Calls gives the reads made so far, so adding one names the first read of the commit,
    // whatever the plan needed: after two reads, the change comes before the third.
    files.ChangeBeforeRead(files.Calls(FaultStep::kReadWholeFile) + 1, library, replaced);
    try {
      CommitApply(files, plan, Backup::kKeepFirst);
      ADD_FAILURE() << "no error";
    } catch (const FileChangedError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot write file \"" + PathText(library) +
                                               "\". It changed after it was read; nothing was "
                                               "written.");
    }
    // Names and bytes alone would not show a temporary file made and deleted again; the count
    // shows that the commit stopped before creating one.
    EXPECT_EQ(files.Calls(FaultStep::kCreateTemporary), 0);
    // The other program's bytes are kept, and no backup is made of bytes the library no longer
    // holds.
    EXPECT_EQ(ReadFile(library), replaced);
    if (had_backup) {
      EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), UnchangedLibrary());
      EXPECT_EQ(folder.Names(),
                (std::vector<std::string>{"frMediaToolbar.dll", "frMediaToolbar.dll.bak"}));
    } else {
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"frMediaToolbar.dll"});
    }
  }
}

TEST(CommitReread, ARestoreWritesNothingOverALibraryChangedOrMadeSinceItsPlan) {
  for (const bool library_there : {true, false}) {
    SCOPED_TRACE(library_there ? "changed" : "made");
    TempFolder folder;
    const fs::path library = folder / "frMediaToolbar.dll";
    if (library_there) folder.Write("frMediaToolbar.dll", AppliedLibrary());
    folder.Write("frMediaToolbar.dll.bak", UnchangedLibrary());
    FaultyFileSystem files(FaultStep::kNone);
    const RestorePlan plan = PlanRestore(files, library);
    ASSERT_TRUE(plan.CanCommit(false));
    const Bytes replaced = WithByte(AppliedLibrary(), 0x20, 0x77);
    // A library that is there is altered at the commit's first read. Where the plan found none, no
    // hook is needed: the file is simply made before the commit starts, and its presence must stop
    // the restore.
    if (library_there)
      files.ChangeBeforeRead(files.Calls(FaultStep::kReadWholeFile) + 1, library, replaced);
    else
      folder.Write("frMediaToolbar.dll", replaced);
    EXPECT_THROW(CommitRestore(files, plan), FileChangedError);
    EXPECT_EQ(files.Calls(FaultStep::kCreateTemporary), 0);
    EXPECT_EQ(ReadFile(library), replaced);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"frMediaToolbar.dll", "frMediaToolbar.dll.bak"}));
  }
}

// --- the commit writes where the plan looked

// What another program may put at the backup's name while Apply's question is open.
struct AppearingBackup {
  const char* name;
  std::function<void(const TempFolder&)> make;
};

// Even an exact copy of the library is listed, and a link that reads as the same bytes: after a
// plan that found no backup, each of these must stop the commit, whatever it holds.
std::vector<AppearingBackup> AppearingBackups() {
  return {
      {"another build",
       [](const TempFolder& f) { WriteBackup(f, WithByte(UnchangedLibrary(), 0x20, 0x77)); }},
      {"a copy of the library", [](const TempFolder& f) { WriteBackup(f, UnchangedLibrary()); }},
#ifndef _WIN32  // links as the phone's users make them: on POSIX systems
      {"a link to the library",
       [](const TempFolder& f) {
         fs::create_symlink(f / "frMediaToolbar.dll", f / "frMediaToolbar.dll.bak");
       }},
      {"a link that leads nowhere",
       [](const TempFolder& f) { fs::create_symlink(f / "gone", f / "frMediaToolbar.dll.bak"); }},
#endif
      {"a folder", [](const TempFolder& f) { fs::create_directory(f / "frMediaToolbar.dll.bak"); }},
  };
}

TEST(CommitWhereThePlanLooked, ABackupNameTakenSinceThePlanStopsTheFirstApply) {
  for (const AppearingBackup& appearing : AppearingBackups()) {
    SCOPED_TRACE(appearing.name);
    TempFolder folder;
    const auto library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
    FaultyFileSystem files(FaultStep::kNone);
    const ApplyPlan plan = PlanApply(files, library, kUids, {true, true});
    ASSERT_TRUE(plan.CanCommit());
    ASSERT_EQ(plan.backup.check, BackupCheck::kMissing);
    // Made as the commit reads the library again: after the plan, before anything is written.
    files.BeforeRead(files.Calls(FaultStep::kReadWholeFile) + 1, [&] { appearing.make(folder); });
    try {
      CommitApply(files, plan, Backup::kKeepFirst);
      ADD_FAILURE() << "no error";
    } catch (const FileCreateError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Cannot create file \"" + (folder / "frMediaToolbar.dll.bak").string() +
                    "\". Something took this name after the library was read; nothing was "
                    "written.");
    }
    EXPECT_EQ(ReadFile(library), UnchangedLibrary());
    EXPECT_EQ(files.Calls(FaultStep::kCreateTemporary), 0);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"frMediaToolbar.dll", "frMediaToolbar.dll.bak"}));
  }
}

TEST(CommitWhereThePlanLooked, ABackupNameTakenJustBeforeThePlacingStopsTheFirstApply) {
  // Later than the commit's look: the placing itself refuses to replace what is there.
  TempFolder folder;
  const auto library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
  // Differs from the library in one byte, so the check at the end can tell this backup from one
  // made by the apply.
  const Bytes theirs = WithByte(UnchangedLibrary(), 0x20, 0x77);
  FaultyFileSystem files(FaultStep::kNone);
  const ApplyPlan plan = PlanApply(files, library, kUids, {true, true});
  ASSERT_EQ(plan.backup.check, BackupCheck::kMissing);
  // Fires at the first kPlaceAsNew call, when the commit has already found the name free. No count
  // of temporaries follows, as one may exist by then; the names at the end show that none is left
  // behind.
  files.BeforeCall(FaultStep::kPlaceAsNew, 1, [&] { WriteBackup(folder, theirs); });
  try {
    CommitApply(files, plan, Backup::kKeepFirst);
    ADD_FAILURE() << "no error";
  } catch (const FileCreateError& error) {
    EXPECT_EQ(error.path(), FilePath(folder / "frMediaToolbar.dll.bak"));
  }
  EXPECT_EQ(ReadFile(library), UnchangedLibrary());
  EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), theirs);
  EXPECT_EQ(folder.Names(),
            (std::vector<std::string>{"frMediaToolbar.dll", "frMediaToolbar.dll.bak"}));
}

TEST(CommitWhereThePlanLooked, AnAcceptedBackupChangedSinceThePlanStopsTheApply) {
  for (const bool gone : {false, true}) {
    SCOPED_TRACE(gone ? "removed" : "rewritten");
    TempFolder folder;
    const auto library = folder.Write("frMediaToolbar.dll", UnchangedLibrary());
    const auto backup = folder.Write("frMediaToolbar.dll.bak", UnchangedLibrary());
    FaultyFileSystem files(FaultStep::kNone);
    const ApplyPlan plan = PlanApply(files, library, kUids, {true, true});
    ASSERT_EQ(plan.backup.check, BackupCheck::kAccepted);
    const Bytes theirs = WithByte(UnchangedLibrary(), 0x20, 0x77);
    // The library keeps its bytes, so its second reading matches the plan and the refusal has to
    // come from the backup, whose path the message names. A removed backup is reported in the same
    // words as a rewritten one.
    files.BeforeRead(files.Calls(FaultStep::kReadWholeFile) + 1, [&] {
      if (gone)
        fs::remove(backup);
      else
        folder.Write("frMediaToolbar.dll.bak", theirs);
    });
    try {
      CommitApply(files, plan, Backup::kKeepFirst);
      ADD_FAILURE() << "no error";
    } catch (const FileChangedError& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot write file \"" + backup.string() +
                                               "\". It changed after it was read; nothing was "
                                               "written.");
    }
    EXPECT_EQ(ReadFile(library), UnchangedLibrary());
    EXPECT_EQ(files.Calls(FaultStep::kCreateTemporary), 0);
  }
}

#ifndef _WIN32
TEST(CommitWhereThePlanLooked, ALibrarySwappedForALinkToAnIdenticalFileIsNotWritten) {
  // The plan read one file; the commit finds the name leading to another with the same bytes.
  for (const bool restore : {false, true}) {
    SCOPED_TRACE(restore ? "restore" : "apply");
    TempFolder folder;
    const Bytes library_bytes = restore ? AppliedLibrary() : UnchangedLibrary();
    const auto library = folder.Write("frMediaToolbar.dll", library_bytes);
    folder.Write("frMediaToolbar.dll.bak", UnchangedLibrary());
    const auto other = folder.Write("other.dll", library_bytes);
    FaultyFileSystem files(FaultStep::kNone);
    // Both plans are made in either round and one is committed. The reads of both are in the
    // count, so adding one still points at the commit's first read.
    const ApplyPlan apply_plan = PlanApply(files, library, kUids, {true, true});
    const RestorePlan restore_plan = PlanRestore(files, library);
    ASSERT_TRUE(restore ? restore_plan.CanCommit(false) : apply_plan.CanCommit());
    // The old name has to go first, as create_symlink fails on a name that exists. The bytes read
    // through the link equal the plan's, so comparing contents would not reveal the swap.
    files.BeforeRead(files.Calls(FaultStep::kReadWholeFile) + 1, [&] {
      fs::remove(library);
      fs::create_symlink(other, library);
    });
    if (restore)
      EXPECT_THROW(CommitRestore(files, restore_plan), FileChangedError);
    else
      EXPECT_THROW(CommitApply(files, apply_plan, Backup::kKeepFirst), FileChangedError);
    EXPECT_EQ(files.Calls(FaultStep::kCreateTemporary), 0);
    EXPECT_TRUE(fs::is_symlink(library));
    EXPECT_EQ(ReadFile(other), library_bytes);
    EXPECT_EQ(ReadFile(folder / "frMediaToolbar.dll.bak"), UnchangedLibrary());
  }
}

TEST(CommitWhereThePlanLooked, ALinkPutAtTheBackupsNameBetweenTheLookAndTheReadIsNotFollowed) {
  TempFolder folder;
  const auto library = folder.Write("frMediaToolbar.dll", AppliedLibrary());
  const auto backup = folder.Write("frMediaToolbar.dll.bak", UnchangedLibrary());
  const auto copy = folder.Write("copy.dll", UnchangedLibrary());
  const std::string refused =
      "Cannot open file \"" + backup.string() + "\". The path names a symbolic link, not a file.";
  // Puts a link to a valid copy in place of the backup, so a read that followed it would succeed
  // with acceptable bytes.
  const auto swap = [&] {
    fs::remove(backup);
    fs::create_symlink(copy, backup);
  };
  {
    SCOPED_TRACE("apply");
    FaultyFileSystem files(FaultStep::kNone);
    // The plan reads the library, looks at the backup's name, then reads the backup.
    files.BeforeRead(2, swap);
    // PlanApply does not throw for this backup: it returns a plan with the error's text in problem
    // and sets backup_refusal. PlanRestore, further down, throws the same text as a FileOpenError.
    const ApplyPlan plan = PlanApply(files, library, kUids, {true, true});
    EXPECT_EQ(plan.backup.check, BackupCheck::kUnreadable);
    EXPECT_EQ(plan.backup.problem, refused);
    EXPECT_TRUE(plan.backup_refusal.has_value());
  }
  // remove deletes the link and not its target. The name must hold a regular file again, or the
  // restore round would meet a link at its first look and not the swap.
  fs::remove(backup);
  folder.Write("frMediaToolbar.dll.bak", UnchangedLibrary());
  {
    SCOPED_TRACE("restore");
    // A fresh object starts its count of reads anew, so that 2 again means the read of the backup.
    FaultyFileSystem files(FaultStep::kNone);
    files.BeforeRead(2, swap);
    try {
      PlanRestore(files, library);
      ADD_FAILURE() << "no error";
    } catch (const FileOpenError& error) {
      EXPECT_EQ(std::string(error.what()), refused);
    }
  }
  EXPECT_EQ(ReadFile(library), AppliedLibrary());
}
#endif

}  // namespace
}  // namespace slotwright

// Each operation that refuses returns the refusal with the facts its message names, so that no
// front end has to look them up again.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/library_apply.h"
#include "core/library_backup.h"
#include "core/library_load.h"
#include "core/patch_script.h"
#include "core/word_access.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"

namespace slotwright {
namespace {

using testing::TempFolder;
using testing::UnchangedLibrary;

// Provokes refusals from loading, applying, restoring and writing a patch, and checks the facts
// stored in each: path, sizes, slot, layout or backup state. The fixture gives each test its own
// folder with fixed places for the library and its backup. A test writes one or both files, asks
// for a plan or a load, and reads the refusal from the result. Several tests finish with sound
// input, to show that the refusal came from the fault and not from the setup.
const SlotTexts kUids = {"101F86E3", "10208A05", "2000FB1F", "AB07AA97", "0000000B"};

class RefusalFacts : public ::testing::Test {
 protected:
  // Must stay above the two paths, which are built from it: members are initialised in the order
  // of their declaration.
  TempFolder folder_;
  FilePath library_ = folder_ / "frMediaToolbar.dll";
  FilePath backup_ = folder_ / "frMediaToolbar.dll.bak";

  void WriteLibrary(const Bytes& bytes) { folder_.Write("frMediaToolbar.dll", bytes); }
  // Plans with default options against whatever library the test has written; a test that changes
  // the file must call this again.
  ApplyPlan Plan(const SlotTexts& texts) {
    return PlanApply(SystemFileSystem(), library_, texts, {});
  }
};

TEST_F(RefusalFacts, LoadingNamesTheFileAndItsSize) {
  // The content is a good library, so the name alone can cause the refusal.
  const FilePath notes = folder_.Write("notes.txt", UnchangedLibrary());
  const LoadResult wrong = LoadToolbarLibrary(SystemFileSystem(), notes);
  ASSERT_TRUE(wrong.refusal);
  EXPECT_EQ(wrong.refusal->kind, RefusalKind::kWrongFileName);
  EXPECT_EQ(wrong.refusal->path, notes);

  // One byte less than the 0x17DC needed, which tests the exact border.
  WriteLibrary(Bytes(0x17DB, 0));
  const LoadResult cut = LoadToolbarLibrary(SystemFileSystem(), library_);
  ASSERT_TRUE(cut.refusal);
  EXPECT_EQ(cut.refusal->kind, RefusalKind::kFileTooShort);
  EXPECT_EQ(cut.refusal->path, library_);
  EXPECT_EQ(cut.refusal->file_size, 0x17DBu);
  EXPECT_EQ(cut.refusal->needed_size, 0x17DCu);

  WriteLibrary(UnchangedLibrary());
  EXPECT_FALSE(LoadToolbarLibrary(SystemFileSystem(), library_).refusal);
}

TEST_F(RefusalFacts, ApplyAndThePatchNameTheFirstIncompleteSlot) {
  WriteLibrary(UnchangedLibrary());
  SlotTexts texts = kUids;
  // Two slots are unfinished, this one with seven digits and slot 4 with none. The refusal must
  // name the first, counted from 0.
  texts[2] = "2000FB1";
  texts[4] = "";
  const ApplyPlan plan = Plan(texts);
  ASSERT_TRUE(plan.refusal);
  EXPECT_EQ(plan.refusal->kind, RefusalKind::kIncompleteUid);
  EXPECT_EQ(plan.refusal->slot, std::optional<std::size_t>(2));

  const std::optional<Refusal> refusal =
      WritePatchScript(SystemFileSystem(), folder_ / "patch.rmp", texts, false);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->kind, RefusalKind::kIncompleteUid);
  EXPECT_EQ(refusal->slot, std::optional<std::size_t>(2));
}

TEST_F(RefusalFacts, ApplyNamesTheShortFileAndThePartOfTheLayoutThatDiffers) {
  // A hundred zero bytes have no known layout either, so this also shows that the size is judged
  // first.
  WriteLibrary(Bytes(100, 0));
  const ApplyPlan short_plan = Plan(kUids);
  ASSERT_TRUE(short_plan.refusal);
  EXPECT_EQ(short_plan.refusal->kind, RefusalKind::kFileTooShort);
  EXPECT_EQ(short_plan.refusal->file_size, 100u);
  EXPECT_EQ(short_plan.refusal->needed_size, 0x17DCu);

  Bytes strange = UnchangedLibrary();
  // Only this word changes, so the label part must be reported as unknown while the icon signature
  // stays known.
  StoreWordLE(strange, 0xC4C, 0x12345678);  // the label word, neither captions value
  WriteLibrary(strange);
  const ApplyPlan plan = Plan(kUids);
  ASSERT_TRUE(plan.refusal);
  EXPECT_EQ(plan.refusal->kind, RefusalKind::kUnknownLayout);
  EXPECT_FALSE(plan.refusal->layout.label_word_known);
  EXPECT_TRUE(plan.refusal->layout.icon_signature_known);

  WriteLibrary(UnchangedLibrary());
  EXPECT_FALSE(Plan(kUids).refusal);
}

TEST_F(RefusalFacts, ABackupThatIsNoCopyIsNamedWithWhatItIs) {
  WriteLibrary(UnchangedLibrary());
  Bytes other = UnchangedLibrary();
  // Flipping all the bits makes the byte differ whatever it held, so the first difference is at
  // 0x40.
  other[0x40] ^= 0xFF;
  folder_.Write("frMediaToolbar.dll.bak", other);

  const ApplyPlan plan = Plan(kUids);
  // The backup's refusal is kept apart from the plan's own: the library itself can still be
  // changed.
  EXPECT_FALSE(plan.refusal);
  ASSERT_TRUE(plan.backup_refusal);
  EXPECT_EQ(plan.backup_refusal->kind, RefusalKind::kBackupInTheWay);
  EXPECT_EQ(plan.backup_refusal->path, backup_);
  EXPECT_EQ(plan.backup_refusal->backup, BackupCheck::kDiffers);
  EXPECT_EQ(plan.backup_refusal->first_difference, 0x40u);

  const RestorePlan restore = PlanRestore(SystemFileSystem(), library_);
  const std::optional<Refusal> refused = restore.Refused(false);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind, RefusalKind::kBackupNotRestored);
  EXPECT_EQ(refused->path, backup_);
  EXPECT_EQ(refused->first_difference, 0x40u);
  // Passing true accepts a backup that differs from the library, the same plan that was refused
  // with false.
  EXPECT_FALSE(restore.Refused(true));

  // Ten bytes cannot be a whole library, and accepting a different backup does not lift this
  // refusal.
  folder_.Write("frMediaToolbar.dll.bak", Bytes(10, 0));
  const std::optional<Refusal> short_backup =
      PlanRestore(SystemFileSystem(), library_).Refused(true);
  ASSERT_TRUE(short_backup);
  EXPECT_EQ(short_backup->kind, RefusalKind::kBackupNotRestored);
  EXPECT_EQ(short_backup->backup, BackupCheck::kTooShort);
  EXPECT_EQ(short_backup->file_size, 10u);
  EXPECT_EQ(short_backup->needed_size, 0x17DCu);
}

TEST_F(RefusalFacts, RestoreWithoutABackupNamesWhereItLookedAndApplyWhatStandsThere) {
  WriteLibrary(UnchangedLibrary());
  const std::optional<Refusal> missing = PlanRestore(SystemFileSystem(), library_).Refused(true);
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->kind, RefusalKind::kNoBackup);
  EXPECT_EQ(missing->path, backup_);
  EXPECT_EQ(missing->backup, BackupCheck::kMissing);
  // A missing backup stops a restore but not an apply, which needs the place to be free.
  EXPECT_FALSE(Plan(kUids).backup_refusal);  // Apply keeps its backup there

  // A folder under the backup's name blocks both ways: restore finds no backup in it, and apply
  // finds its place taken. Both refusals carry the file kind so that a message can say what is
  // there.
  std::filesystem::create_directory(folder_ / "frMediaToolbar.dll.bak");
  const std::optional<Refusal> folder = PlanRestore(SystemFileSystem(), library_).Refused(true);
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->kind, RefusalKind::kNoBackup);
  EXPECT_EQ(folder->backup, BackupCheck::kNotAFile);
  EXPECT_EQ(folder->file_kind, FileKind::kFolder);
  const ApplyPlan plan = Plan(kUids);
  ASSERT_TRUE(plan.backup_refusal);
  EXPECT_EQ(plan.backup_refusal->kind, RefusalKind::kBackupInTheWay);
  EXPECT_EQ(plan.backup_refusal->file_kind, FileKind::kFolder);
}

}  // namespace
}  // namespace slotwright

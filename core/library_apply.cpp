// Applying to a library: the plan and the commit.
#include "core/library_apply.h"

#include <optional>
#include <utility>

#include "core/errors.h"
#include "core/library_backup.h"
#include "core/safe_save.h"
#include "core/word_access.h"

namespace slotwright {

AppliedWords WordsToApply(const std::array<std::uint32_t, kSlotCount>& uids,
                          const ApplyOptions& options) {
  AppliedWords words;
  std::size_t next = 0;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    words[next++] = {FirstTableOffset(slot), uids[slot - 1]};
    words[next++] = {SecondTableOffset(slot), uids[slot - 1]};
  }
  for (const IconBlockRow& row : kIconBlock)
    words[next++] = {row.offset, options.mbm_icons ? row.mbm_icons : row.mif_icons};
  words[next++] = {kLabelWordOffset, options.captions_off ? kCaptionsOffValue : kCaptionsOnValue};
  return words;
}

ApplyPlan PlanApply(FileSystem& files, const FilePath& library, const SlotTexts& texts,
                    const ApplyOptions& options) {
  ApplyPlan plan;
  plan.library = library;
  if (std::optional<Refusal> incomplete = IncompleteUidRefusal(texts)) {
    plan.refusal.emplace(std::move(*incomplete));
    return plan;
  }
  plan.words = WordsToApply(ConvertUidTexts(texts), options);
  files.ProbeWritable(library);
  plan.before = files.ReadIdentifiedFile(library, plan.read_from);
  if (plan.before.size() < MinimumLibrarySize()) {
    plan.refusal.emplace(FileTooShortRefusal(library, plan.before.size()));
    return plan;
  }
  // Another firmware's library holds other code at these offsets, and the words written would
  // break it.
  plan.layout = CheckLayout(plan.before);
  if (!plan.layout.Known()) {
    plan.refusal.emplace(RefusalKind::kUnknownLayout, library);
    plan.refusal->layout = plan.layout;
  }
  plan.after = plan.before;
  for (const AppliedWord& word : plan.words) StoreWordLE(plan.after, word.offset, word.value);
  try {
    plan.backup = ExamineBackup(files, library, &plan.before);
  } catch (const FileError& error) {
    plan.backup.check = BackupCheck::kUnreadable;
    plan.backup.problem = error.what();
  }
  if (plan.backup.check != BackupCheck::kAccepted && plan.backup.check != BackupCheck::kMissing)
    plan.backup_refusal.emplace(BackupRefusal(RefusalKind::kBackupInTheWay, library, plan.backup));
  return plan;
}

namespace {

// Why the backup was not made when something took its name between the plan and the commit.
constexpr const char* kBackupNameTakenReason =
    "Something took this name after the library was read; nothing was written.";

// Throws unless what has the backup's name is still what the plan found there: nothing, when a
// backup is to be made, or the copy of the library it accepted. Whatever else took the name since
// would leave the library's own bytes kept nowhere. Anything else the plan found there is left
// alone: the caller chose to go on without a copy.
void RequireBackupAsPlanned(FileSystem& files, const ApplyPlan& plan, const FilePath& backup_path) {
  if (plan.backup.check == BackupCheck::kMissing) {
    if (files.KindOf(backup_path) != FileKind::kMissing)
      throw FileCreateError(backup_path, kBackupNameTakenReason);
  } else if (plan.backup.check == BackupCheck::kAccepted) {
    if (files.KindOf(backup_path) != FileKind::kRegular ||
        files.ReadWholeFileNotLinked(backup_path) != plan.backup.bytes)
      throw FileChangedError(backup_path);
  }
}

}  // namespace

void CommitApply(FileSystem& files, const ApplyPlan& plan, Backup backup) {
  RequireUnchangedSinceRead(files, plan.library, plan.before, plan.read_from);
  // Both files are written in full before either is put in place; the backup goes first, and is
  // taken away again if the library cannot follow.
  const FilePath backup_path = BackupPathOf(plan.library);
  if (backup == Backup::kKeepFirst) RequireBackupAsPlanned(files, plan, backup_path);
  const bool keep_backup =
      backup == Backup::kKeepFirst && plan.backup.check == BackupCheck::kMissing;
  std::optional<StagedFile> staged_backup;
  std::optional<StagedFile> staged_library;
  bool backup_placed = false;
  bool backup_step = true;  // a failure now is the backup's, named as a file not created
  try {
    if (keep_backup) staged_backup.emplace(files, backup_path, plan.before, plan.library);
    backup_step = false;
    staged_library.emplace(files, plan.library, plan.after);
    if (keep_backup) {
      backup_step = true;
      staged_backup->PlaceAsNew(backup_path);
      backup_placed = true;
      backup_step = false;
    }
    staged_library->Replace(plan.library);
  } catch (const FileNotDurableError&) {
    // The library is in place already: the backup stays, the one copy of what it held.
    throw;
  } catch (const FileError& error) {
    if (backup_placed) files.RemoveQuietly(backup_path);
    if (backup_step) throw FileCreateError(backup_path, error.reason());
    throw FileWriteError(plan.library, error.reason());
  }
}

}  // namespace slotwright

// Applying to a library: the plan and the commit.
#include "core/library_apply.h"

#include <optional>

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

void WriteLibraryWords(Bytes& bytes, const std::array<std::uint32_t, kSlotCount>& uids,
                       const ApplyOptions& options) {
  for (const AppliedWord& word : WordsToApply(uids, options))
    StoreWordLE(bytes, word.offset, word.value);
}

ApplyPlan PlanApply(FileSystem& files, const FilePath& library, const SlotTexts& texts,
                    const ApplyOptions& options) {
  ApplyPlan plan;
  plan.library = library;
  if (!AllUidTextsComplete(texts)) return plan;  // kIncompleteUid
  plan.words = WordsToApply(ConvertUidTexts(texts), options);
  files.ProbeWritable(library);
  plan.before = files.ReadWholeFile(library);
  if (plan.before.size() < MinimumLibrarySize()) {
    plan.status = ApplyStatus::kFileTooShort;
    return plan;
  }
  // Another firmware's library holds other code at these offsets, and the words written would
  // break it.
  plan.layout = CheckLayout(plan.before);
  plan.status = plan.layout.Known() ? ApplyStatus::kApplied : ApplyStatus::kUnknownLayout;
  plan.after = plan.before;
  for (const AppliedWord& word : plan.words) StoreWordLE(plan.after, word.offset, word.value);
  return plan;
}

void CommitApply(FileSystem& files, const ApplyPlan& plan, Backup backup) {
  // Both files are written in full before either is put in place; the backup goes first, and is
  // taken away again if the library cannot follow.
  const FilePath backup_path = BackupPathOf(plan.library);
  std::optional<StagedFile> staged_backup;
  std::optional<StagedFile> staged_library;
  try {
    if (backup == Backup::kKeepFirst && !files.IsRegularFile(backup_path))
      staged_backup.emplace(files, backup_path, plan.before);
  } catch (const FileError& error) {
    throw FileCreateError(backup_path, error.reason());
  }
  try {
    staged_library.emplace(files, plan.library, plan.after);
  } catch (const FileError& error) {
    throw FileWriteError(plan.library, error.reason());
  }
  try {
    if (staged_backup) staged_backup->PlaceAsNew(backup_path);
  } catch (const FileError& error) {
    throw FileCreateError(backup_path, error.reason());
  }
  try {
    staged_library->Replace(plan.library);
  } catch (const FileError& error) {
    if (staged_backup) files.RemoveQuietly(backup_path);
    throw FileWriteError(plan.library, error.reason());
  }
}

}  // namespace slotwright

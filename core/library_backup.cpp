// Judging a library's backup and putting it back in its place.
#include "core/library_backup.h"

#include <algorithm>

#include "core/errors.h"
#include "core/file_names.h"
#include "core/known_layout.h"
#include "core/layout.h"
#include "core/library_apply.h"
#include "core/safe_save.h"
#include "core/word_access.h"

namespace slotwright {

FilePath BackupPathOf(const FilePath& library) {
  return library.native() + FilePath::StringType(kBackupSuffix.begin(), kBackupSuffix.end());
}

bool SameLibraryOutsideAppliedWords(const Bytes& library, const Bytes& backup,
                                    std::size_t& first_difference) {
  // Compared as copies in which every word Apply writes reads as zero.
  Bytes ours = library;
  Bytes theirs = backup;
  const std::size_t common = std::min(ours.size(), theirs.size());
  for (const AppliedWord& word : WordsToApply({}, {})) {
    if (word.offset + 4 > common) continue;
    StoreWordLE(ours, word.offset, 0);
    StoreWordLE(theirs, word.offset, 0);
  }
  first_difference = static_cast<std::size_t>(
      std::mismatch(ours.begin(), ours.begin() + static_cast<std::ptrdiff_t>(common),
                    theirs.begin())
          .first -
      ours.begin());
  return first_difference == common && ours.size() == theirs.size();
}

Refusal BackupRefusal(RefusalKind kind, const FilePath& library, const BackupFinding& found) {
  Refusal refusal(kind, BackupPathOf(library));
  refusal.backup = found.check;
  refusal.file_kind = found.kind;
  refusal.file_size = found.bytes.size();
  refusal.needed_size = MinimumLibrarySize();
  refusal.first_difference = found.first_difference;
  refusal.problem = found.problem;
  return refusal;
}

BackupFinding ExamineBackup(FileSystem& files, const FilePath& library,
                            const Bytes* library_bytes) {
  BackupFinding found;
  const FilePath path = BackupPathOf(library);
  found.kind = files.KindOf(path);
  if (found.kind == FileKind::kMissing) return found;
  if (found.kind != FileKind::kRegular) {
    found.check = BackupCheck::kNotAFile;
    return found;
  }
  // Read without following a link: one made after the look above is refused, never read.
  found.bytes = files.ReadWholeFileNotLinked(path);
  if (found.bytes.size() < MinimumLibrarySize()) {
    found.check = BackupCheck::kTooShort;
  } else if (library_bytes != nullptr &&
             !SameLibraryOutsideAppliedWords(*library_bytes, found.bytes, found.first_difference)) {
    // Only another build may be put back in its place, never another file.
    found.check =
        LooksLikeToolbarLibrary(found.bytes) ? BackupCheck::kDiffers : BackupCheck::kNotALibrary;
  } else {
    found.check = BackupCheck::kAccepted;
  }
  return found;
}

RestorePlan PlanRestore(FileSystem& files, const FilePath& library) {
  RestorePlan plan;
  plan.library = library;
  // As for Apply: a library that is read-only, locked or no file is refused before anything is
  // written. A library that is gone is made again.
  plan.library_present = files.KindOf(library) != FileKind::kMissing;
  if (plan.library_present) {
    files.ProbeWritable(library);
    plan.library_before = files.ReadIdentifiedFile(library, plan.library_read_from);
  }
  plan.library_compared =
      plan.library_present && plan.library_before.size() >= MinimumLibrarySize();
  plan.backup =
      ExamineBackup(files, library, plan.library_compared ? &plan.library_before : nullptr);
  return plan;
}

std::optional<Refusal> RestorePlan::Refused(bool force) const {
  if (CanCommit(force)) return std::nullopt;
  const bool none = backup.check == BackupCheck::kMissing || backup.check == BackupCheck::kNotAFile;
  return BackupRefusal(none ? RefusalKind::kNoBackup : RefusalKind::kBackupNotRestored, library,
                       backup);
}

void CommitRestore(FileSystem& files, const RestorePlan& plan) {
  if (plan.library_present) {
    RequireUnchangedSinceRead(files, plan.library, plan.library_before, plan.library_read_from);
  } else if (files.KindOf(plan.library) != FileKind::kMissing) {
    throw FileChangedError(plan.library);
  }
  try {
    // A library made again takes the backup's permissions, which were the library's.
    StagedFile(files, plan.library, plan.backup.bytes,
               plan.library_present ? plan.library : BackupPathOf(plan.library))
        .Replace(plan.library);
  } catch (const FileNotDurableError&) {
    throw;  // the library is in place: said as such, not as a failure to write it
  } catch (const FileError& error) {
    throw FileWriteError(plan.library, error.reason());
  }
}

RestoreStatus RestoreFromBackup(FileSystem& files, const FilePath& library) {
  const RestorePlan plan = PlanRestore(files, library);
  if (const std::optional<Refusal> refusal = plan.Refused(false)) {
    return refusal->kind == RefusalKind::kNoBackup ? RestoreStatus::kNoBackup
                                                   : RestoreStatus::kBackupRefused;
  }
  CommitRestore(files, plan);
  return RestoreStatus::kRestored;
}

}  // namespace slotwright

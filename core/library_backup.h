// The copy of a library that its first Apply keeps beside it: whether what has its name is such a
// copy, and putting it back. Restore takes two steps, as Apply does: a plan, which makes every
// check and reads both files, and a commit, which reads the library again and writes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/backup_check.h"
#include "core/bytes.h"
#include "core/file_path.h"
#include "core/file_system.h"
#include "core/refusal.h"

namespace slotwright {

// LIBRARY.bak beside the library ("frMediaToolbar.dll" keeps "frMediaToolbar.dll.bak").
FilePath BackupPathOf(const FilePath& library);

// What stands at LIBRARY.bak, judged against the library.
struct BackupFinding {
  BackupCheck check = BackupCheck::kMissing;
  FileKind kind = FileKind::kMissing;  // what has the backup's name
  Bytes bytes;                         // the backup as read, when it was read
  // kDiffers, kNotALibrary: the first byte, outside the words Apply writes, where the two differ;
  // the shorter file's size when they agree up to its end.
  std::size_t first_difference = 0;
  std::string problem;  // kUnreadable: the complete message of the failure
};

// The refusal of `kind` (one of the backup's) for what `found` found at `library`'s backup name.
Refusal BackupRefusal(RefusalKind kind, const FilePath& library, const BackupFinding& found);

// Whether `backup` is `library` but for the words Apply writes; if not, `first_difference` says
// where they first differ.
bool SameLibraryOutsideAppliedWords(const Bytes& library, const Bytes& backup,
                                    std::size_t& first_difference);

// Looks at LIBRARY.bak without following a link there, reads it if it is a regular file and
// judges it against `library_bytes`, the library as read (nullptr when there is no library to
// compare with). Throws FileOpenError or FileReadError when the backup cannot be read.
BackupFinding ExamineBackup(FileSystem& files, const FilePath& library, const Bytes* library_bytes);

// What restore found; nothing has been written yet.
struct RestorePlan {
  FilePath library;
  // A file of the library's name was there, long enough to be a library, and was compared with
  // the backup. A library shorter than the shortest one is no library to keep and is replaced as
  // a missing one is made again.
  bool library_compared = false;
  bool library_present = false;    // something had the library's name and was read
  Bytes library_before;            // the library as read
  FileIdentity library_read_from;  // which file that was
  BackupFinding backup;
  // Whether the backup may be put back: accepted, or, when `force`, another build of the library
  // (a toolbar library that differs from this one).
  bool CanCommit(bool force) const {
    return backup.check == BackupCheck::kAccepted ||
           (force && backup.check == BackupCheck::kDiffers);
  }
  // Why the backup is not put back, when it is not: kNoBackup or kBackupNotRestored.
  std::optional<Refusal> Refused(bool force) const;
};

// Restore's checks and reads: what the library is (read whole, following a link, and checked to
// open for writing, as for Apply), then the backup. Throws FileOpenError or FileReadError (the
// library or the backup); writes nothing.
RestorePlan PlanRestore(FileSystem& files, const FilePath& library);

// Puts the backup's bytes of a plan that CanCommit in place of the library by a safe save; the
// backup stays. Throws FileChangedError when the library is no longer as the plan read it, and
// FileWriteError, leaving the library as it was.
void CommitRestore(FileSystem& files, const RestorePlan& plan);

enum class RestoreStatus {
  kRestored,
  kNoBackup,       // no regular file has the backup's name; nothing was changed
  kBackupRefused,  // the backup is too short or not a copy of this library; nothing was changed
};

// Plan and commit in one call, never forced. Throws as PlanRestore and CommitRestore do.
RestoreStatus RestoreFromBackup(FileSystem& files, const FilePath& library);

}  // namespace slotwright

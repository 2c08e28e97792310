// Putting a library's backup back in its place.
#include "core/library_backup.h"

#include "core/errors.h"
#include "core/safe_save.h"

namespace slotwright {

RestoreStatus RestoreFromBackup(FileSystem& files, const FilePath& library) {
  const FilePath backup = BackupPathOf(library);
  if (!files.IsRegularFile(backup)) return RestoreStatus::kNoBackup;
  // As for Apply: a library that is read-only or locked is refused before anything is written.
  // A library that is gone is made again.
  if (files.IsRegularFile(library)) files.ProbeWritable(library);
  const Bytes bytes = files.ReadWholeFile(backup);
  try {
    SaveReplacing(files, library, bytes);
  } catch (const FileError& error) {
    throw FileWriteError(library, error.reason());
  }
  return RestoreStatus::kRestored;
}

}  // namespace slotwright

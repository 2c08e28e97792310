// The copy of a library that its first Apply keeps beside it, and putting it back.
#pragma once

#include "core/file_names.h"
#include "core/file_path.h"
#include "core/file_system.h"

namespace slotwright {

// LIBRARY.bak beside the library ("frMediaToolbar.dll" keeps "frMediaToolbar.dll.bak").
inline FilePath BackupPathOf(const FilePath& library) {
  return library.native() + FilePath::StringType(kBackupSuffix.begin(), kBackupSuffix.end());
}

enum class RestoreStatus {
  kRestored,
  kNoBackup,  // no LIBRARY.bak is there; nothing was changed
};

// Puts the backup's bytes in place of the library by a safe save; the backup stays. Throws
// FileOpenError or FileReadError (the backup, or a library that cannot be opened for writing) and
// FileWriteError, leaving the library as it was.
RestoreStatus RestoreFromBackup(FileSystem& files, const FilePath& library);

}  // namespace slotwright

// The line apply and restore print once the library is written: which file, and what keeps the
// library as it was.
#pragma once

#include <ostream>

#include "core/file_path.h"

namespace slotwright::cli {

// What holds the library as it was before the command wrote it.
enum class KeptBackup {
  kMade,  // this command made LIBRARY.bak
  kKept,  // LIBRARY.bak from before stays, a copy of this library
  kNone,  // no backup of this library is beside it
};

// Prints "wrote LIBRARY; ..." naming the backup, or, when `json`, one object
// {"library": ..., "backup": "made" | "kept" | "none", "backup_file": ... or null}.
void PrintWritten(std::ostream& out, bool json, const FilePath& library, KeptBackup backup);

}  // namespace slotwright::cli

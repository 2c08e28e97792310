// What the command-line tool says about what has a library's backup name.
#pragma once

#include <string>

#include "core/file_path.h"
#include "core/library_backup.h"

namespace slotwright::cli {

// Why what has LIBRARY.bak's name is not a copy of the library, naming the file: "FILE is a
// folder, not a backup". For any finding but kAccepted and kMissing.
std::string BackupProblem(const FilePath& library, const BackupFinding& found);

}  // namespace slotwright::cli

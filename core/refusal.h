// A refusal: what stopped an operation before it changed anything, as a value with the facts its
// message names. The core only says what and why; each front end words it from its own table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "core/backup_check.h"
#include "core/file_path.h"
#include "core/file_system.h"
#include "core/known_layout.h"
#include "core/slot_texts.h"

namespace slotwright {

enum class RefusalKind {
  kWrongFileName,      // the path does not end in the library's name; nothing was opened
  kFileTooShort,       // the library ends before the last word the program uses
  kIncompleteUid,      // a UID text is not 8 characters long; nothing was opened
  kUnknownLayout,      // the library's layout is not the known one: written only if the user says
  kBackupInTheWay,     // Apply would keep a backup, but what has its name is no copy of this
                       // library, so the library's own bytes would be kept nowhere
  kNoBackup,           // restore: no regular file has the backup's name
  kBackupNotRestored,  // restore: the backup is too short, unreadable, or another build
};

struct Refusal {
  Refusal() = default;
  Refusal(RefusalKind refused_as, FilePath refused_path)
      : kind(refused_as), path(std::move(refused_path)) {}

  RefusalKind kind = RefusalKind::kWrongFileName;
  // The file refused: the library as named, or, for the backup's kinds, the backup.
  FilePath path;
  // kFileTooShort, and a backup too short: the file's size and the least a library has.
  std::size_t file_size = 0;
  std::size_t needed_size = 0;
  LayoutCheck layout;               // kUnknownLayout: which part differs
  std::optional<std::size_t> slot;  // kIncompleteUid: the first such slot (0 for slot 1)
  // The backup's kinds: what stands at its name, and the facts of that finding.
  BackupCheck backup = BackupCheck::kAccepted;
  FileKind file_kind = FileKind::kMissing;  // kNotAFile: what it is
  std::size_t first_difference = 0;         // kDiffers: the first byte where the two differ
  std::string problem;                      // kUnreadable: the failure's whole message
};

// The refusal of texts that are not all 8 characters long, naming the first such slot; none when
// all are complete.
std::optional<Refusal> IncompleteUidRefusal(const SlotTexts& texts);

// A library of `size` bytes at `path` that ends before the last word the program uses.
Refusal FileTooShortRefusal(const FilePath& path, std::size_t size);

}  // namespace slotwright

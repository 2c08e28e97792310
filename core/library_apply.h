// Applying the window's state to a library: both slot tables, the icon block and the label word.
// Apply takes two steps: a plan, which makes every check and finds the library as Apply would
// leave it, and a commit, which writes it. The caller looks at the plan in between: the window
// asks about an unknown layout there, the command-line tool reads --force and --dry-run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/file_path.h"
#include "core/file_system.h"
#include "core/known_layout.h"
#include "core/layout.h"
#include "core/library_backup.h"
#include "core/refusal.h"
#include "core/slot_texts.h"

namespace slotwright {

struct ApplyOptions {
  bool mbm_icons = false;     // write the mediabar.mbm variant of the icon block
  bool captions_off = false;  // write the captions-off label word
};

// One word Apply writes: where, and what.
struct AppliedWord {
  std::uint32_t offset = 0;
  std::uint32_t value = 0;
};

// The words one Apply writes, in its order: each slot into both tables, the icon block, the
// label word.
using AppliedWords = std::array<AppliedWord, kAppliedWordCount>;
AppliedWords WordsToApply(const std::array<std::uint32_t, kSlotCount>& uids,
                          const ApplyOptions& options);

// What Apply found and would write; nothing has been written yet.
struct ApplyPlan {
  // None: the library may be written. kUnknownLayout: it may be written only when the user agrees
  // (`layout` says what differs). kIncompleteUid, kFileTooShort: Apply stops here.
  std::optional<Refusal> refusal;
  FilePath library;
  LayoutCheck layout;
  Bytes before;            // the library as read
  FileIdentity read_from;  // which file that was
  Bytes after;             // the library as Apply leaves it
  AppliedWords words;      // what Apply writes, in its order
  // What has the backup's name, for a plan that CanCommit. Apply keeps the library as read only
  // where nothing has that name; anything else there counts as its backup only when accepted,
  // and otherwise the library's own bytes would be kept nowhere: the caller decides, never this
  // plan.
  BackupFinding backup;
  // What stops an Apply that keeps a backup, when `backup` is neither accepted nor missing.
  std::optional<Refusal> backup_refusal;
  bool CanCommit() const { return !refusal || refusal->kind == RefusalKind::kUnknownLayout; }
};

// Apply's checks, in its order and with its throws: the texts (completeness, then hexadecimal),
// that the library can be opened for writing, one read of it, its size, its layout on those
// bytes, then a look at its backup (whose failures are findings, not throws). Throws
// ConversionError, FileOpenError or FileReadError; writes nothing.
ApplyPlan PlanApply(FileSystem& files, const FilePath& library, const SlotTexts& texts,
                    const ApplyOptions& options);

// Whether the first Apply keeps the library as read beside it, as LIBRARY.bak.
enum class Backup {
  kKeepFirst,  // when the plan found nothing of that name; an existing file holds an older copy
  kNone,
};

// Writes a plan that CanCommit(): the library and, when asked and the plan found none, its backup,
// all or nothing, once it has read the library again and found it the same file as the plan read,
// holding the same bytes, and the backup's name as the plan found it (what the plan refused there
// is left alone). Throws
// FileChangedError when it is not, or when the backup the plan accepted changed; FileCreateError
// (naming the backup) when something took the backup's name that the plan found free; or
// FileWriteError (naming the library), leaving the library and its folder as they were.
void CommitApply(FileSystem& files, const ApplyPlan& plan, Backup backup);

}  // namespace slotwright

// Safe save: temporary file, flush, replace in one step, clean up on failure.
#include "core/safe_save.h"

#include <string>

#include "core/errors.h"

namespace slotwright {
namespace {

// Throws FileWriteError, naming what has the name, unless `target` is free, a regular file, a
// folder (see below) or a link to a file. A save puts a regular file in that name's place: a FIFO's
// reader would get nothing, a device node or a socket would be gone, and a link that leads nowhere
// would make a file where it points.
void RequireReplaceable(FileSystem& files, const FilePath& target) {
  const FileKind kind = files.KindOf(target);
  // A folder is refused by the file system itself when the file would take its place, with the
  // system's own reason, as every program gives it.
  if (kind == FileKind::kMissing || kind == FileKind::kRegular || kind == FileKind::kFolder) return;
  if (kind == FileKind::kLink && files.IsRegularFile(target)) return;
  throw FileWriteError(target,
                       kind == FileKind::kLink ? LinkToNoFileReason() : NotAFileReason(kind));
}

}  // namespace

StagedFile::StagedFile(FileSystem& files, const FilePath& target, const Bytes& content)
    : StagedFile(files, target, content, target) {}

StagedFile::StagedFile(FileSystem& files, const FilePath& target, const Bytes& content,
                       const FilePath& permissions_of)
    : files_(files) {
  RequireReplaceable(files, target);
  std::unique_ptr<WritableFile> temporary = files.CreateTemporaryBeside(target, permissions_of);
  temporary_ = temporary->Path();
  try {
    std::size_t done = 0;
    while (done < content.size()) {
      const std::size_t written = temporary->Write(content.data() + done, content.size() - done);
      if (written == 0) throw FileWriteError(temporary_, "No bytes were written.");
      done += written;
    }
    temporary->Flush();
    temporary->Close();
  } catch (...) {
    // Closed first: Windows removes no open file.
    temporary.reset();
    files.RemoveQuietly(temporary_);
    throw;
  }
}

StagedFile::~StagedFile() {
  if (!placed_) files_.RemoveQuietly(temporary_);
}

void StagedFile::Replace(const FilePath& target) {
  files_.ReplaceWith(temporary_, target);
  placed_ = true;
  // The new content is in place; a folder that cannot be synced is said, not undone.
  files_.SyncFolderOf(target);
}

void StagedFile::PlaceAsNew(const FilePath& target) {
  files_.PlaceAsNewFile(temporary_, target);
  placed_ = true;
  try {
    files_.SyncFolderOf(target);
  } catch (const FileError& error) {
    // A new file that may not survive is taken away again, before anything relies on it.
    files_.RemoveQuietly(target);
    throw FileCreateError(target, error.reason());
  }
}

void SaveReplacing(FileSystem& files, const FilePath& target, const Bytes& content) {
  StagedFile(files, target, content).Replace(target);
}

}  // namespace slotwright

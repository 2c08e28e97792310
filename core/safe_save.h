// Replacing a file's whole content so that it is either entirely old or entirely new.
#pragma once

#include <memory>

#include "core/file_path.h"
#include "core/file_system.h"

namespace slotwright {

// A file's new content, written, flushed and closed in a temporary file beside it, waiting to be
// put in place. The temporary file is removed unless it was put in place.
class StagedFile {
 public:
  // Writes `content` beside `target`, in a file made with the permissions `target` has; on
  // failure removes what it made and rethrows. Refuses first, with FileWriteError naming what it
  // is, a `target` held by anything but a regular file or a link to one (a folder, FIFO, device,
  // socket, or a link that leads to no file): only a file or a new name is ever replaced.
  StagedFile(FileSystem& files, const FilePath& target, const Bytes& content);
  // As above, made with the permissions the file `permissions_of` has (a backup takes those of
  // the file it keeps).
  StagedFile(FileSystem& files, const FilePath& target, const Bytes& content,
             const FilePath& permissions_of);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Puts the content in place of `target` in one step (FileSystem::ReplaceWith) and syncs its
  // folder; throws FileWriteError, or FileNotDurableError when only the sync failed.
  void Replace(const FilePath& target);
  // Gives the content the name `target`, where no file may be (FileSystem::PlaceAsNewFile), and
  // syncs its folder; throws FileCreateError, having taken the name away again when the sync
  // failed.
  void PlaceAsNew(const FilePath& target);

 private:
  FileSystem& files_;
  FilePath temporary_;
  bool placed_ = false;
};

// Writes `content` to a temporary file beside `target`, flushes it and puts it in place of
// `target`. On any failure the temporary file is removed, `target` is as before and the error is
// rethrown. `target` need not exist; it is refused as StagedFile refuses it.
void SaveReplacing(FileSystem& files, const FilePath& target, const Bytes& content);

}  // namespace slotwright

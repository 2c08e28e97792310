// Safe save: temporary file, flush, replace in one step, clean up on failure.
#include "core/safe_save.h"

#include <string>

#include "core/errors.h"

namespace slotwright {

StagedFile::StagedFile(FileSystem& files, const FilePath& target, const Bytes& content)
    : StagedFile(files, target, content, target) {}

StagedFile::StagedFile(FileSystem& files, const FilePath& target, const Bytes& content,
                       const FilePath& permissions_of)
    : files_(files) {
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
}

void StagedFile::PlaceAsNew(const FilePath& target) {
  files_.PlaceAsNewFile(temporary_, target);
  placed_ = true;
}

void SaveReplacing(FileSystem& files, const FilePath& target, const Bytes& content) {
  StagedFile(files, target, content).Replace(target);
}

}  // namespace slotwright

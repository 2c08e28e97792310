// Safe save: temporary file, flush, replace in one step, clean up on failure.
#include "core/safe_save.h"

#include <string>

#include "core/errors.h"

namespace slotwright {

void SaveReplacing(FileSystem& files, const FilePath& target, const Bytes& content) {
  std::unique_ptr<WritableFile> temporary = files.CreateTemporaryBeside(target);
  const FilePath temporary_path = temporary->Path();
  try {
    std::size_t done = 0;
    while (done < content.size()) {
      const std::size_t written = temporary->Write(content.data() + done, content.size() - done);
      if (written == 0) throw FileWriteError(temporary_path, "No bytes were written.");
      done += written;
    }
    temporary->Flush();
    temporary->Close();
    files.ReplaceWith(temporary_path, target);
  } catch (...) {
    temporary.reset();
    files.RemoveQuietly(temporary_path);
    throw;
  }
}

}  // namespace slotwright

// Reading a file the program can do without.
#include "core/file_system.h"

#include "core/errors.h"

namespace slotwright {

std::optional<Bytes> ReadFileIfPresent(FileSystem& files, const FilePath& path) {
  // The usual case of no file is answered without an error being raised and caught.
  if (!files.IsRegularFile(path)) return std::nullopt;
  try {
    return files.ReadWholeFile(path);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

}  // namespace slotwright

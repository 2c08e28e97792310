// Reading a file the program can do without.
#include "core/file_system.h"

#include "core/errors.h"

namespace slotwright {

const char* FileKindText(FileKind kind) {
  switch (kind) {
    case FileKind::kMissing:
      return "missing";
    case FileKind::kRegular:
      return "a file";
    case FileKind::kFolder:
      return "a folder";
    case FileKind::kLink:
      return "a symbolic link";
    case FileKind::kPipe:
      return "a FIFO (named pipe)";
    case FileKind::kDevice:
      return "a device";
    case FileKind::kOther:
      break;
  }
  return "not a regular file";
}

std::string NotAFileReason(FileKind kind) {
  if (kind == FileKind::kOther) return "The path names no regular file.";
  return std::string("The path names ") + FileKindText(kind) + ", not a file.";
}

std::string TooLargeReason() {
  return "The file is larger than " + std::to_string(kLargestFileRead >> 20) +
         " MiB, far larger than any file this program reads.";
}

void RequireUnchangedSinceRead(FileSystem& files, const FilePath& path, const Bytes& as_read) {
  if (files.ReadWholeFile(path) != as_read) throw FileChangedError(path);
}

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

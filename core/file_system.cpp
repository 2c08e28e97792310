// Reading a file the program can do without.
#include "core/file_system.h"

#include "core/errors.h"
#include "core/read_limits.h"

namespace slotwright {

// Kinds without a case of their own, kMissing and kRegular among them, fall to the general text at
// the end.
const char* FileKindText(FileKind kind) {
  switch (kind) {
    case FileKind::kFolder:
      return "a folder";
    case FileKind::kLink:
      return "a symbolic link";
    case FileKind::kPipe:
      return "a FIFO (named pipe)";
    case FileKind::kDevice:
      return "a device";
    case FileKind::kSocket:
      return "a socket";
    default:
      break;
  }
  return "a special file";
}

std::string NotAFileReason(FileKind kind) {
  return std::string("The path names ") + FileKindText(kind) + ", not a file.";
}

std::string LinkToNoFileReason() { return "The path names a symbolic link that leads to no file."; }

std::string TooLargeReason() {
  return "The file is larger than " + MebibyteText(kLargestFileRead) +
         ", too large for this program.";
}

// Both content and identity must match, so another file with equal bytes is refused too. A failure
// of the read itself passes to the caller as its own error.
void RequireUnchangedSinceRead(FileSystem& files, const FilePath& path, const Bytes& as_read,
                               const FileIdentity& read_from) {
  FileIdentity identity;
  // The read comes first in the condition because it fills the identity that the second test
  // compares.
  if (files.ReadIdentifiedFile(path, identity) != as_read || identity != read_from)
    throw FileChangedError(path);
}

std::optional<Bytes> ReadFileIfPresent(FileSystem& files, const FilePath& path) {
  // The usual case of no file is answered without an error being raised and caught.
  if (!files.IsRegularFile(path)) return std::nullopt;
  // The file can vanish or be locked after the check above, so the read may still fail. Only a
  // FileError counts as absence; other exceptions pass through.
  try {
    return files.ReadWholeFile(path);
  } catch (const FileError&) {
    return std::nullopt;
  }
}

}  // namespace slotwright

// The file operations the program needs, as a seam: the platform supplies them, tests can make any
// step fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/bytes.h"
#include "core/file_path.h"

namespace slotwright {

// A new file being written; removed by its owner when it is not kept.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual const FilePath& Path() const = 0;
  // Writes up to `size` bytes and returns how many were written; throws FileWriteError on failure.
  virtual std::size_t Write(const std::uint8_t* data, std::size_t size) = 0;
  // Forces the written bytes to the disk; throws FileWriteError.
  virtual void Flush() = 0;
  // Closes the file; throws FileWriteError (a close can report a deferred write failure).
  virtual void Close() = 0;
};

// What a name in a folder is, seen without following a link there.
enum class FileKind {
  kMissing,
  kRegular,
  kFolder,
  kLink,    // a symbolic link or, on Windows, any reparse point
  kPipe,    // a FIFO
  kDevice,  // a character or block device
  kSocket,
  kOther,  // what the system cannot say
};

// What a FileKind other than a regular file is, for a message: "a folder", "a symbolic link", "a
// FIFO (named pipe)", "a device", "a socket"; "a special file" for the rest.
const char* FileKindText(FileKind kind);

// The reason a file refused for its kind carries: "The path names a FIFO (named pipe), not a
// file."
std::string NotAFileReason(FileKind kind);

// The reason a save refuses a link that leads to no file: "The path names a symbolic link that
// leads to no file."
std::string LinkToNoFileReason();

// The reason a file larger than kLargestFileRead carries.
std::string TooLargeReason();

// Which file a name leads to, whatever its name: POSIX's device and inode, Windows' volume serial
// number and file index. Two reads gave the same file when they give the same identity.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileIdentity& other) const {
    return volume == other.volume && index == other.index;
  }
  bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// Every call opens what it needs and closes it before it returns, except a WritableFile.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole content, read in one go, following links; throws FileOpenError when the file cannot
  // be opened or is no regular file (a folder, FIFO or device is refused without waiting on it,
  // with NotAFileReason), and FileReadError when it is larger than kLargestFileRead (before
  // reading it, with TooLargeReason) or reading it fails after it opened.
  virtual Bytes ReadWholeFile(const FilePath& path) = 0;
  // As ReadWholeFile, but a link is refused (FileOpenError with NotAFileReason(kLink)) rather
  // than followed: for a file that someone else may have replaced by a link to a file of theirs.
  virtual Bytes ReadWholeFileNotLinked(const FilePath& path) = 0;
  // As ReadWholeFile, and `identity` receives which file was read, taken from the file as it was
  // open: for a file that must still be the same one when it is written.
  virtual Bytes ReadIdentifiedFile(const FilePath& path, FileIdentity& identity) = 0;
  // What `path` names, without following a link there.
  virtual FileKind KindOf(const FilePath& path) = 0;
  // Whether the file exists as a regular file (following links).
  virtual bool IsRegularFile(const FilePath& path) = 0;
  // Opens an existing file for writing, without changing it, and closes it again; throws
  // FileOpenError when that is refused (read-only, locked, missing, a folder).
  virtual void ProbeWritable(const FilePath& path) = 0;
  // Creates a new, empty temporary file in the folder of `target`, made from the start with the
  // permissions of the file `permissions_of` (POSIX: its mode, and its owner where the process
  // may give it), or those of a new file when there is none; throws FileCreateError.
  virtual std::unique_ptr<WritableFile> CreateTemporaryBeside(const FilePath& target,
                                                              const FilePath& permissions_of) = 0;
  // Puts `temporary` in place of `target` in one step, keeping the attributes of `target` when
  // it exists (the permissions are those the temporary file was made with). What took the name
  // since the save looked, but a regular file or a link to one, is not replaced. Throws
  // FileWriteError.
  virtual void ReplaceWith(const FilePath& temporary, const FilePath& target) = 0;
  // Gives `temporary` the name `target` in one step, where nothing may have that name: a file
  // there is never replaced. The file is shown like any other. Throws FileCreateError.
  virtual void PlaceAsNewFile(const FilePath& temporary, const FilePath& target) = 0;
  // Makes the names in the folder of `file` (of the file a link there leads to) survive a power
  // cut, after a file was put in place there; where the system writes names through, or the file
  // system cannot sync a folder, there is nothing to do. Throws FileNotDurableError.
  virtual void SyncFolderOf(const FilePath& file) = 0;
  // Removes a file, ignoring failure (used to clean up after an error).
  virtual void RemoveQuietly(const FilePath& path) noexcept = 0;
};

// The file system of the machine the program runs on.
FileSystem& SystemFileSystem();

// Reads `path` again, just before it is written, and throws FileChangedError unless it still leads
// to the file `read_from` and holds `as_read`: another program may have changed it since, or put
// another file (or a link to one) in its place (while the user was asked, say).
void RequireUnchangedSinceRead(FileSystem& files, const FilePath& path, const Bytes& as_read,
                               const FileIdentity& read_from);

// The whole content of a file the program can do without (the catalogue, the settings): nothing
// when it is not there or cannot be read, so the caller decides what that means.
std::optional<Bytes> ReadFileIfPresent(FileSystem& files, const FilePath& path);

}  // namespace slotwright

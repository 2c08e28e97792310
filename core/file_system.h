// The file operations the program needs, as a seam: the platform supplies them, tests can make any
// step fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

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

// Every call opens what it needs and closes it before it returns, except a WritableFile.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole content, read in one go; throws FileOpenError when the file cannot be opened and
  // FileReadError when reading it fails after it opened.
  virtual Bytes ReadWholeFile(const FilePath& path) = 0;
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
  // it exists (the permissions are those the temporary file was made with), and syncs the
  // folder. Throws FileWriteError, or FileNotDurableError when the file is in place but the
  // folder could not be synced.
  virtual void ReplaceWith(const FilePath& temporary, const FilePath& target) = 0;
  // Gives `temporary` the name `target` in one step, where nothing may have that name: a file
  // there is never replaced. The file is shown like any other, and the folder is synced. Throws
  // FileCreateError, having taken the name away again when the folder could not be synced.
  virtual void PlaceAsNewFile(const FilePath& temporary, const FilePath& target) = 0;
  // Removes a file, ignoring failure (used to clean up after an error).
  virtual void RemoveQuietly(const FilePath& path) noexcept = 0;
};

// The file system of the machine the program runs on.
FileSystem& SystemFileSystem();

// The whole content of a file the program can do without (the catalogue, the settings): nothing
// when it is not there or cannot be read, so the caller decides what that means.
std::optional<Bytes> ReadFileIfPresent(FileSystem& files, const FilePath& path);

}  // namespace slotwright

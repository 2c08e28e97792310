// The failures the user is shown, as exceptions whose what() is the whole message: the platform's
// (a file that cannot be opened, created, read or written; a system function that cannot be
// loaded), a text that is not a hexadecimal number, and a settings file that cannot be written.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "core/file_path.h"

namespace slotwright {

// Base of every failure the user is shown (the command-line tool's refusals too); what() is the
// complete message. It holds the message itself: std::runtime_error's reference-counted string
// would bring a second string implementation into the window program (about 45 KB).
class ReportedError : public std::exception {
 public:
  explicit ReportedError(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A fault of the program itself, never of the user's files: a word asked for past the end of the
// bytes, a slot number out of range. `what` is a fixed text.
class ProgramFault : public std::exception {
 public:
  explicit ProgramFault(const char* what) : what_(what) {}
  const char* what() const noexcept override { return what_; }

 private:
  const char* what_;
};

// A failure of the system the program runs on: a file (FileError below) or a system function
// that cannot be loaded.
class PlatformError : public ReportedError {
 public:
  explicit PlatformError(const std::string& message) : ReportedError(message) {}
};

// A failure on one file, with the system's reason: "Cannot <action> file "%s". %s".
class FileError : public PlatformError {
 public:
  const FilePath& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 protected:
  // `action` is the verb of the message ("open").
  FileError(const char* action, const FilePath& path, const std::string& reason);

 private:
  FilePath path_;
  std::string reason_;
};

// A file that cannot be opened (missing, locked, no permission, a folder): "Cannot open file "%s".
// %s".
class FileOpenError : public FileError {
 public:
  FileOpenError(const FilePath& path, const std::string& reason);
};

// A file that cannot be created (folder read-only, file locked): "Cannot create file "%s". %s".
class FileCreateError : public FileError {
 public:
  FileCreateError(const FilePath& path, const std::string& reason);
};

// A file that opened but whose bytes cannot be read: "Cannot read file "%s". %s".
class FileReadError : public FileError {
 public:
  FileReadError(const FilePath& path, const std::string& reason);
};

// A failure after a file was opened for writing: writing, flushing or replacing it.
class FileWriteError : public FileError {
 public:
  FileWriteError(const FilePath& path, const std::string& reason);
};

// A file put in its place whose folder could not then be synced: the new content is there but may
// not survive a power cut, and the message says so. Nothing can take the step back, so whatever
// the caller kept (a backup) stays.
class FileNotDurableError : public FileWriteError {
 public:
  FileNotDurableError(const FilePath& path, const std::string& reason);
};

// The reason given when no file can be made in `folder`: the system's reason, then the folder
// named, so that the user looks at the folder rather than at the file.
std::string FolderNotWritableReason(const std::string& system_reason, const FilePath& folder);

// A file that changed after the program read it, found just before writing it: "Cannot write
// file "%s". It changed after it was read; nothing was written."
class FileChangedError : public FileError {
 public:
  explicit FileChangedError(const FilePath& path);
};

// A text that is not a hexadecimal number: "''$%s'' is not a valid integer value".
class ConversionError : public ReportedError {
 public:
  // `text` is the text as the user entered it, without the "$" marker.
  explicit ConversionError(const std::string& text);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A settings file that cannot be written: "Unable to write to %s".
class IniWriteError : public ReportedError {
 public:
  explicit IniWriteError(const FilePath& path);
  const FilePath& path() const { return path_; }

 private:
  FilePath path_;
};

}  // namespace slotwright

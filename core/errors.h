// Failures raised by the platform (files, number conversion, settings), carrying the text the user
// sees.
#pragma once

#include <stdexcept>
#include <string>

#include "core/file_path.h"

namespace slotwright {

// Base of every platform failure; what() is the complete message shown to the user.
class PlatformError : public std::runtime_error {
 public:
  explicit PlatformError(const std::string& message) : std::runtime_error(message) {}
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

// A text that is not a hexadecimal number: "''$%s'' is not a valid integer value".
class ConversionError : public PlatformError {
 public:
  // `text` is the text as the user entered it, without the "$" marker.
  explicit ConversionError(const std::string& text);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A settings file that cannot be written: "Unable to write to %s".
class IniWriteError : public PlatformError {
 public:
  explicit IniWriteError(const FilePath& path);
  const FilePath& path() const { return path_; }

 private:
  FilePath path_;
};

}  // namespace slotwright

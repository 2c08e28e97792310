// Message texts of the failures the user is shown.
#include "core/errors.h"

namespace slotwright {

namespace {

// Joins verb, quoted path and reason into the whole message: action "open", path a.dll and reason
// "Denied." give: Cannot open file "a.dll". Denied.
std::string FileErrorText(const char* action, const FilePath& path, const std::string& reason) {
  std::string text = "Cannot ";
  text.append(action).append(" file \"").append(PathText(path)).append("\". ").append(reason);
  return text;
}

}  // namespace

// The base receives the finished message, while path and reason are also kept apart for callers
// that need them singly.
FileError::FileError(const char* action, const FilePath& path, const std::string& reason)
    : PlatformError(FileErrorText(action, path, reason)), path_(path), reason_(reason) {}

FileOpenError::FileOpenError(const FilePath& path, const std::string& reason)
    : FileError("open", path, reason) {}

FileCreateError::FileCreateError(const FilePath& path, const std::string& reason)
    : FileError("create", path, reason) {}

FileReadError::FileReadError(const FilePath& path, const std::string& reason)
    : FileError("read", path, reason) {}

FileWriteError::FileWriteError(const FilePath& path, const std::string& reason)
    : FileError("write", path, reason) {}

// The added sentence becomes part of reason() as well as what(). A handler for FileWriteError also
// catches this, although the new content is already in place.
FileNotDurableError::FileNotDurableError(const FilePath& path, const std::string& reason)
    : FileWriteError(path,
                     reason + " The new content is in place but may not be on the disk yet.") {}

std::string FolderNotWritableReason(const std::string& system_reason, const FilePath& folder) {
  return system_reason + " The folder \"" + PathText(folder) + "\" cannot be written to.";
}

// Uses the verb "write" but derives from FileError directly, so a handler for FileWriteError does
// not catch it.
FileChangedError::FileChangedError(const FilePath& path)
    : FileError("write", path, "It changed after it was read; nothing was written.") {}

// The "$" goes into the message only: for 12G it reads ''$12G'' is not a valid integer value,
// while text() returns 12G.
ConversionError::ConversionError(const std::string& text)
    : ReportedError("''$" + text + "'' is not a valid integer value"), text_(text) {}

IniWriteError::IniWriteError(const FilePath& path)
    : ReportedError("Unable to write to " + PathText(path)), path_(path) {}

}  // namespace slotwright

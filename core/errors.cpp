// Message texts of the platform failures.
#include "core/errors.h"

namespace slotwright {

FileOpenError::FileOpenError(const FilePath& path, const std::string& reason)
    : FileError("Cannot open file \"" + PathText(path) + "\". " + reason, path, reason) {}

FileCreateError::FileCreateError(const FilePath& path, const std::string& reason)
    : FileError("Cannot create file \"" + PathText(path) + "\". " + reason, path, reason) {}

FileReadError::FileReadError(const FilePath& path, const std::string& reason)
    : FileError("Cannot read file \"" + PathText(path) + "\". " + reason, path, reason) {}

FileWriteError::FileWriteError(const FilePath& path, const std::string& reason)
    : FileError("Cannot write file \"" + PathText(path) + "\". " + reason, path, reason) {}

ConversionError::ConversionError(const std::string& text)
    : PlatformError("''$" + text + "'' is not a valid integer value") {}

IniWriteError::IniWriteError(const FilePath& path)
    : PlatformError("Unable to write to " + PathText(path)) {}

SystemFunctionError::SystemFunctionError(const std::string& dll, const std::string& function,
                                         const std::string& reason)
    : PlatformError("Cannot load function " + function + " from " + dll + ". " + reason) {}

}  // namespace slotwright

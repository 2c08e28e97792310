// The main window's remembered width (cfg.ini, section Window, key Width).
#pragma once

#include <optional>
#include <string_view>

#include "core/file_path.h"
#include "core/file_system.h"

namespace slotwright {

inline constexpr int kDefaultWindowWidth = 287;

// The width a stored text stands for: "0x" hex as "$" hex, decimal with an optional sign or "$"
// hex, anything else (or nothing) the default.
int ParseWidthText(std::optional<std::string_view> text);

// The width stored in `cfg_ini`; the default when the file, section or key is missing.
int ReadWindowWidth(FileSystem& files, const FilePath& cfg_ini);

// Stores `width` as decimal text, creating the file, section and key as needed and keeping the
// file's other lines. Throws IniWriteError when the file cannot be written.
void WriteWindowWidth(FileSystem& files, const FilePath& cfg_ini, int width);

}  // namespace slotwright

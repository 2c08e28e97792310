// The main window's remembered width (cfg.ini, section Window, key Width).
#pragma once

#include <optional>
#include <string_view>

#include "core/ansi_code_page.h"
#include "core/file_path.h"
#include "core/file_system.h"

namespace slotwright {

inline constexpr int kDefaultWindowWidth = 287;

// The width a stored text stands for: "0x" hex as "$" hex, decimal with an optional sign or "$"
// hex, anything else (or nothing) the default.
int ParseWidthText(std::optional<std::string_view> text);

// The width stored in `cfg_ini`; the default when the file, section or key is missing. A file in
// none of the Unicode encodings is read in `ansi`.
int ReadWindowWidth(FileSystem& files, const FilePath& cfg_ini,
                    const AnsiCodePage& ansi = SystemAnsiCodePage());

// Stores `width` as decimal text, creating the file, section and key as needed and keeping the
// file's other lines and encoding. Throws IniWriteError when the file cannot be written.
void WriteWindowWidth(FileSystem& files, const FilePath& cfg_ini, int width,
                      const AnsiCodePage& ansi = SystemAnsiCodePage());

}  // namespace slotwright

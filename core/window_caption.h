// The main window's caption once a library is loaded: which file Apply writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/file_path.h"

namespace slotwright {

// The most characters of the library's folder a caption shows.
inline constexpr std::size_t kCaptionFolderLength = 40;

// `program` (the caption before any load), a dash, the library's file name and, in brackets, its
// folder, shortened in the middle when longer than kCaptionFolderLength characters:
// "Slotwright 0.3 — frMediaToolbar.dll (E:\sys\bin)".
std::string LoadedLibraryCaption(std::string_view program, const FilePath& library);

// `utf8` whole when it has at most `most` characters; else its start and end around "…", `most`
// characters in all, so that the drive and the last folders both stay in view.
std::string ShortenedInTheMiddle(std::string_view utf8, std::size_t most);

}  // namespace slotwright

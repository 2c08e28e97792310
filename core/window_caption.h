// The main window's caption once a library is loaded: which file Apply writes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/file_path.h"

namespace slotwright {

// Whether a caption shows whole where the window has it: the window measures it in its title
// bar's font against the room the bar leaves for text.
using CaptionFits = std::function<bool(std::string_view caption)>;

// `program` (the caption before any load), a dash, the library's file name and, in brackets, its
// folder: "Slotwright 0.3 — frMediaToolbar.dll (E:\sys\bin)". The folder stays whole when the
// caption `fits` so, else it is shortened in the middle to the most characters with which it
// fits; "…" alone when nothing longer fits.
std::string LoadedLibraryCaption(std::string_view program, const FilePath& library,
                                 const CaptionFits& fits);

// `utf8` whole when it has at most `most` characters; else its start and end around "…", `most`
// characters in all, so that the drive and the last folders both stay in view.
std::string ShortenedInTheMiddle(std::string_view utf8, std::size_t most);

}  // namespace slotwright

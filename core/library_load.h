// Loading a library: the name check, the five slot UIDs and the two option variants it carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_path.h"
#include "core/file_system.h"
#include "core/refusal.h"
#include "core/slot_texts.h"

namespace slotwright {

// Whether `path_text` ends in kLibraryFileName, letter case significant (the dialog and
// command-line routes check the name this way).
bool EndsWithLibraryName(std::string_view path_text);

// Whether a file-name part (the text after the last backslash, slash or colon) is exactly
// kLibraryFileName; the drop route checks the name this way.
bool IsLibraryFileName(std::string_view path_text);

// What a library shows when loaded.
struct LibraryState {
  SlotTexts slot_texts;          // the first slot table, as UID texts
  std::uint32_t label_word = 0;  // the caption switch
  bool captions_off = false;     // the label word holds the captions-off value
  bool mbm_icons = false;        // the four icon-signature words all match variant A
  bool known_layout = false;     // the layout Apply writes into without asking
};

// Reads the state out of a library's bytes; `bytes` must hold MinimumLibrarySize() bytes.
LibraryState ReadLibraryState(const Bytes& bytes);

struct LoadResult {
  // Why the library was not loaded: kWrongFileName (nothing was opened) or kFileTooShort. None
  // when it was.
  std::optional<Refusal> refusal;
  LibraryState state;  // meaningful only when loaded
  bool Loaded() const { return !refusal; }
};

// The name check, then one read of the whole file; the file's bytes go to `library_bytes` when it
// is given, for a caller that looks further into them. Throws FileOpenError when the file cannot
// be opened and FileReadError when it opens but cannot be read.
LoadResult LoadToolbarLibrary(FileSystem& files, const FilePath& path,
                              Bytes* library_bytes = nullptr);

}  // namespace slotwright

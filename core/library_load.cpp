// Loading a library.
#include "core/library_load.h"

#include <utility>

#include "core/errors.h"
#include "core/file_names.h"
#include "core/hex_text.h"
#include "core/known_layout.h"
#include "core/layout.h"
#include "core/word_access.h"

namespace slotwright {

// Checks a library's name, reads the file once and decodes slot texts, caption word and icon
// variant from its bytes. A wrong name or a file too short comes back as a refusal in the result.
// LoadToolbarLibrary tests the size before it calls ReadLibraryState, which loads words at fixed
// offsets and checks no length itself.
bool EndsWithLibraryName(std::string_view path_text) {
  return path_text.size() >= kLibraryFileName.size() &&
         path_text.substr(path_text.size() - kLibraryFileName.size()) == kLibraryFileName;
}

// The whole last part is compared, so a name with extra characters in front of kLibraryFileName
// passes EndsWithLibraryName but fails here.
bool IsLibraryFileName(std::string_view path_text) {
  const std::size_t separator = path_text.find_last_of("\\/:");
  const std::string_view name =
      separator == std::string_view::npos ? path_text : path_text.substr(separator + 1);
  return name == kLibraryFileName;
}

LibraryState ReadLibraryState(const Bytes& bytes) {
  LibraryState state;
  for (int slot = 1; slot <= kSlotCount; ++slot)
    state.slot_texts[slot - 1] = FormatUidText(LoadWordLE(bytes, FirstTableOffset(slot)));
  state.label_word = LoadWordLE(bytes, kLabelWordOffset);
  state.captions_off = state.label_word == kCaptionsOffValue;
  state.mbm_icons = HoldsIconSignature(bytes, true);
  state.known_layout = CheckLayout(bytes).Known();
  return state;
}

LoadResult LoadToolbarLibrary(FileSystem& files, const FilePath& path, Bytes* library_bytes) {
  LoadResult result;
  if (!EndsWithLibraryName(PathText(path))) {
    result.refusal.emplace(RefusalKind::kWrongFileName, path);
    return result;
  }
  Bytes bytes = files.ReadWholeFile(path);
  if (bytes.size() < MinimumLibrarySize()) {
    result.refusal.emplace(FileTooShortRefusal(path, bytes.size()));
    return result;
  }
  result.state = ReadLibraryState(bytes);
  // Moved only after the state has been read from it; on a refusal the caller's buffer stays
  // untouched.
  if (library_bytes) *library_bytes = std::move(bytes);
  return result;
}

}  // namespace slotwright

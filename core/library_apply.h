// Applying the window's state to a library: both slot tables, the icon block and the label word.
#pragma once

#include <cstdint>
#include <functional>

#include "core/file_path.h"
#include "core/file_system.h"
#include "core/known_layout.h"
#include "core/slot_texts.h"

namespace slotwright {

struct ApplyOptions {
  bool mbm_icons = false;     // write the mediabar.mbm variant of the icon block
  bool captions_off = false;  // write the captions-off label word
};

enum class ApplyStatus {
  kApplied,
  kIncompleteUid,  // a UID text is not 8 characters long; nothing was opened
  kFileTooShort,   // the library has shrunk below the words written; nothing was changed
  kUnknownLayout,  // the library's layout is not the known one and writing was declined; nothing
                   // was changed
};

// Asked once, after the library was read and before anything is written, when its layout is not
// the known one: true writes anyway. An empty function declines.
using UnknownLayoutConsent = std::function<bool(const LayoutCheck& found)>;

// Writes the 69 words into `bytes`, which must hold MinimumLibrarySize() bytes.
void WriteLibraryWords(Bytes& bytes, const std::array<std::uint32_t, kSlotCount>& uids,
                       const ApplyOptions& options);

// Apply's checks up to the save, in its order and with its throws: the texts (completeness, then
// hexadecimal), that the library can be opened for writing, its size and its layout (asking
// `write_unknown` when it is not the known one). On kApplied, `bytes` holds the library as read and
// `uids` the converted texts.
ApplyStatus CheckBeforeApply(FileSystem& files, const FilePath& library, const SlotTexts& texts,
                             const UnknownLayoutConsent& write_unknown, Bytes& bytes,
                             std::array<std::uint32_t, kSlotCount>& uids);

// All or nothing: checks the texts (completeness, then hexadecimal), checks that the library can be
// opened for writing, reads it once, checks its layout on those bytes (asking `write_unknown` when
// it is not the known one), changes the 69 words and saves it in one step. Throws
// ConversionError, FileOpenError, FileReadError or FileWriteError, leaving the library as it was.
ApplyStatus ApplyToLibrary(FileSystem& files, const FilePath& library, const SlotTexts& texts,
                           const ApplyOptions& options,
                           const UnknownLayoutConsent& write_unknown = nullptr);

}  // namespace slotwright

// What an Apply would change in a library, found without writing: the command-line tool's dry run.
// Kept apart from Apply so that the window program, which never previews, does not carry it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/library_apply.h"

namespace slotwright {

// One word an Apply would change: where it lies, what it holds and what Apply would write there.
struct WordChange {
  std::uint32_t offset = 0;
  std::uint32_t old_value = 0;
  std::uint32_t new_value = 0;
};

struct ApplyPreview {
  ApplyStatus status = ApplyStatus::kIncompleteUid;  // kApplied: Apply would write
  std::vector<WordChange> changes;                   // in file order; empty unless kApplied
};

// Every check ApplyToLibrary makes, in its order and with its throws, then the words it would
// change; writes nothing, not even a temporary file.
ApplyPreview PreviewApply(FileSystem& files, const FilePath& library, const SlotTexts& texts,
                          const ApplyOptions& options,
                          const UnknownLayoutConsent& write_unknown = nullptr);

}  // namespace slotwright

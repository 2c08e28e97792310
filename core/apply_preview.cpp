// What an Apply would change in a library, found without writing.
#include "core/apply_preview.h"

#include <algorithm>

#include "core/layout.h"
#include "core/word_access.h"

namespace slotwright {
namespace {

// The offsets of the words an Apply writes, in file order.
std::vector<std::uint32_t> AppliedWordOffsets() {
  std::vector<std::uint32_t> offsets;
  for (int slot = 1; slot <= kSlotCount; ++slot)
    offsets.insert(offsets.end(), {FirstTableOffset(slot), SecondTableOffset(slot)});
  for (const IconBlockRow& row : kIconBlock) offsets.push_back(row.offset);
  offsets.push_back(kLabelWordOffset);
  std::sort(offsets.begin(), offsets.end());
  return offsets;
}

}  // namespace

ApplyPreview PreviewApply(FileSystem& files, const FilePath& library, const SlotTexts& texts,
                          const ApplyOptions& options, const UnknownLayoutConsent& write_unknown) {
  ApplyPreview preview;
  Bytes before;
  std::array<std::uint32_t, kSlotCount> uids{};
  preview.status = CheckBeforeApply(files, library, texts, write_unknown, before, uids);
  if (preview.status != ApplyStatus::kApplied) return preview;
  Bytes after = before;
  WriteLibraryWords(after, uids, options);
  for (std::uint32_t offset : AppliedWordOffsets()) {
    const std::uint32_t old_value = LoadWordLE(before, offset);
    const std::uint32_t new_value = LoadWordLE(after, offset);
    if (old_value != new_value) preview.changes.push_back({offset, old_value, new_value});
  }
  return preview;
}

}  // namespace slotwright

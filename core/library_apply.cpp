// Applying to a library.
#include "core/library_apply.h"

#include "core/errors.h"
#include "core/layout.h"
#include "core/safe_save.h"
#include "core/word_access.h"

namespace slotwright {

void WriteLibraryWords(Bytes& bytes, const std::array<std::uint32_t, kSlotCount>& uids,
                       const ApplyOptions& options) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    StoreWordLE(bytes, FirstTableOffset(slot), uids[slot - 1]);
    StoreWordLE(bytes, SecondTableOffset(slot), uids[slot - 1]);
  }
  for (const IconBlockRow& row : kIconBlock)
    StoreWordLE(bytes, row.offset, options.mbm_icons ? row.mbm_icons : row.mif_icons);
  StoreWordLE(bytes, kLabelWordOffset, options.captions_off ? kCaptionsOffValue : kCaptionsOnValue);
}

ApplyStatus CheckBeforeApply(FileSystem& files, const FilePath& library, const SlotTexts& texts,
                             const UnknownLayoutConsent& write_unknown, Bytes& bytes,
                             std::array<std::uint32_t, kSlotCount>& uids) {
  if (!AllUidTextsComplete(texts)) return ApplyStatus::kIncompleteUid;
  uids = ConvertUidTexts(texts);
  files.ProbeWritable(library);
  bytes = files.ReadWholeFile(library);
  if (bytes.size() < MinimumLibrarySize()) return ApplyStatus::kFileTooShort;
  // Another firmware's library holds other code at these offsets, and the words written would
  // break it.
  const LayoutCheck layout = CheckLayout(bytes);
  if (!layout.Known() && !(write_unknown && write_unknown(layout)))
    return ApplyStatus::kUnknownLayout;
  return ApplyStatus::kApplied;
}

ApplyStatus ApplyToLibrary(FileSystem& files, const FilePath& library, const SlotTexts& texts,
                           const ApplyOptions& options, const UnknownLayoutConsent& write_unknown) {
  Bytes bytes;
  std::array<std::uint32_t, kSlotCount> uids{};
  const ApplyStatus status = CheckBeforeApply(files, library, texts, write_unknown, bytes, uids);
  if (status != ApplyStatus::kApplied) return status;
  WriteLibraryWords(bytes, uids, options);
  try {
    SaveReplacing(files, library, bytes);
  } catch (const FileError& error) {
    throw FileWriteError(library, error.reason());
  }
  return ApplyStatus::kApplied;
}

}  // namespace slotwright

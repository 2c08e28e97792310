// The refusals several operations share.
#include "core/refusal.h"

#include "core/layout.h"

namespace slotwright {

std::optional<Refusal> IncompleteUidRefusal(const SlotTexts& texts) {
  const std::optional<std::size_t> slot = FirstIncompleteUidText(texts);
  if (!slot) return std::nullopt;
  // The path stays empty, since the refusal is about a slot's text and concerns no file.
  Refusal refusal(RefusalKind::kIncompleteUid, FilePath());
  refusal.slot = slot;
  return refusal;
}

// Compares nothing itself: the caller must already have found `size` below MinimumLibrarySize().
Refusal FileTooShortRefusal(const FilePath& path, std::size_t size) {
  Refusal refusal(RefusalKind::kFileTooShort, path);
  refusal.file_size = size;
  refusal.needed_size = MinimumLibrarySize();
  return refusal;
}

}  // namespace slotwright

// The check of a library's layout.
#include "core/known_layout.h"

#include "core/layout.h"
#include "core/word_access.h"

namespace slotwright {

// Recognises a library by comparing a few fixed words with their known values.
// LooksLikeToolbarLibrary tests the size first, because CheckLayout and the signature test need
// MinimumLibrarySize() bytes.
bool HoldsIconSignature(const Bytes& bytes, bool mbm_icons) {
  for (std::size_t row : kIconSignatureRows) {
    const IconBlockRow& word = kIconBlock[row];
    if (LoadWordLE(bytes, word.offset) != (mbm_icons ? word.mbm_icons : word.mif_icons))
      return false;
  }
  return true;
}

LayoutCheck CheckLayout(const Bytes& bytes) {
  const std::uint32_t label_word = LoadWordLE(bytes, kLabelWordOffset);
  LayoutCheck check;
  check.label_word_known = label_word == kCaptionsOnValue || label_word == kCaptionsOffValue;
  // Each call demands all the words of one variant, so a mixture of the two counts as unknown.
  check.icon_signature_known = HoldsIconSignature(bytes, true) || HoldsIconSignature(bytes, false);
  return check;
}

bool LooksLikeToolbarLibrary(const Bytes& bytes) {
  if (bytes.size() < MinimumLibrarySize()) return false;
  const LayoutCheck check = CheckLayout(bytes);
  return check.label_word_known || check.icon_signature_known;
}

}  // namespace slotwright

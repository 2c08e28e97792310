// Whether a library has the layout this program knows, so that writing its fixed words is safe.
#pragma once

#include "core/bytes.h"

namespace slotwright {

// What the check of a library's layout found.
struct LayoutCheck {
  bool label_word_known = false;      // the label word holds the captions-on or captions-off value
  bool icon_signature_known = false;  // the signature words hold all of one variant's values
  bool Known() const { return label_word_known && icon_signature_known; }
};

// Whether the four icon-signature words all hold the values of one variant: mediabar.mbm when
// `mbm_icons`, background.mif otherwise. `bytes` must hold MinimumLibrarySize() bytes.
bool HoldsIconSignature(const Bytes& bytes, bool mbm_icons);

// Checks the label word and the icon signature. Another firmware's library holds other code at
// these offsets; a library this program has written always passes. `bytes` must hold
// MinimumLibrarySize() bytes.
LayoutCheck CheckLayout(const Bytes& bytes);

// Whether `bytes` are a toolbar library at all, of whatever build: at least the shortest library,
// with the label word or the icon signature of the known layout (either is enough; another build
// may differ in the other). No other kind of file holds either by chance.
bool LooksLikeToolbarLibrary(const Bytes& bytes);

}  // namespace slotwright

// Which form of the fixed code changes a library holds.
#include "core/code_changes.h"

#include "core/hex_text.h"
#include "core/layout.h"
#include "core/patch_check.h"

namespace slotwright {
namespace {

// The code runs are looked for outside the words Apply writes: UIDs in the slot tables may spell
// one, and that says nothing about the code.
bool Holds(const Bytes& library, std::string_view run_hex) {
  const Bytes run = HexTextBytes(run_hex);
  for (std::size_t offset : FindAllOccurrences(library, run))
    if (PlaceOfBytes(offset, run.size()) == LibraryPlace::kOutside) return true;
  return false;
}

}  // namespace

CodeState ClassifyCode(const Bytes& library) {
  bool stock = true;
  bool patched = true;
  for (const CodeChange& change : kCodeChanges) {
    const bool search_found = Holds(library, change.search);
    const bool replacement_found = Holds(library, change.replacement);
    stock = stock && search_found && !replacement_found;
    patched = patched && replacement_found && !search_found;
  }
  if (stock) return CodeState::kStock;
  if (patched) return CodeState::kPatched;
  return CodeState::kUnknown;
}

}  // namespace slotwright

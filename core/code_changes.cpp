// Which form of the fixed code changes a library holds.
#include "core/code_changes.h"

#include "core/hex_text.h"
#include "core/patch_check.h"

namespace slotwright {
namespace {

bool Holds(const Bytes& library, std::string_view run_hex) {
  return !FindAllOccurrences(library, HexTextBytes(run_hex)).empty();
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

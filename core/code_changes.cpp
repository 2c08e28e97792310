// The fixed code changes and their classification.
#include "core/code_changes.h"

#include <string_view>

#include "core/hex_text.h"
#include "core/patch_check.h"

namespace slotwright {
namespace {

// The runs as the script's lines show them.
struct CodeChangeText {
  std::string_view search;
  std::string_view replacement;
};
constexpr CodeChangeText kCodeChangeTexts[kCodeChangeCount] = {
    {"F0B58B1AFFB091429EB014D009DC454A89187BD0444A891813",
     "F0B5C046FFB091429EB014D0C046454A91427BD0444A914203"},
    {"4959186DD0414A8918", "4A91426DD0414A9142"},
};

Bytes HexTextBytes(std::string_view text) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(ConvertHexWord(text.substr(i, 2))));
  return bytes;
}

bool Holds(const Bytes& library, const Bytes& run) {
  return !FindAllOccurrences(library, run).empty();
}

}  // namespace

std::array<CodeChange, kCodeChangeCount> CodeChanges() {
  std::array<CodeChange, kCodeChangeCount> changes;
  for (std::size_t i = 0; i < changes.size(); ++i)
    changes[i] = {HexTextBytes(kCodeChangeTexts[i].search),
                  HexTextBytes(kCodeChangeTexts[i].replacement)};
  return changes;
}

CodeState ClassifyCode(const Bytes& library) {
  bool stock = true;
  bool patched = true;
  for (const CodeChange& change : CodeChanges()) {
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

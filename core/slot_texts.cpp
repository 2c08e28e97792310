// Checks shared by Apply and the patch script.
#include "core/slot_texts.h"

#include <algorithm>

#include "core/hex_text.h"

namespace slotwright {

bool AllUidTextsComplete(const SlotTexts& texts) { return !FirstIncompleteUidText(texts); }

std::optional<std::size_t> FirstIncompleteUidText(const SlotTexts& texts) {
  const auto incomplete = std::find_if_not(
      texts.begin(), texts.end(), [](const std::string& t) { return IsCompleteUidText(t); });
  if (incomplete == texts.end()) return std::nullopt;
  // The distance from the start is the zero-based slot: if only the third text is incomplete, this
  // gives 2.
  return static_cast<std::size_t>(incomplete - texts.begin());
}

std::array<std::uint32_t, kSlotCount> ConvertUidTexts(const SlotTexts& texts) {
  std::array<std::uint32_t, kSlotCount> values{};
  // A throw here ends the loop at once, so no partly filled array reaches the caller.
  for (std::size_t i = 0; i < texts.size(); ++i) values[i] = ConvertHexWord(texts[i]);
  return values;
}

void ValidateUidTexts(const SlotTexts& texts) {
  // The value is dropped because only the throw matters; ConvertUidTexts fails on the same text.
  for (const std::string& text : texts) ConvertHexWord(text);
}

}  // namespace slotwright

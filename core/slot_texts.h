// The five UID texts of the window's slot fields, slot 1 first.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "core/layout.h"

namespace slotwright {

using SlotTexts = std::array<std::string, kSlotCount>;

// Whether all five texts are exactly 8 characters long.
bool AllUidTextsComplete(const SlotTexts& texts);

// The first slot (0 for slot 1) whose text is not exactly 8 characters long, if any.
std::optional<std::size_t> FirstIncompleteUidText(const SlotTexts& texts);

// Converts the five texts in slot order; throws ConversionError for the first that is not a
// hexadecimal number.
std::array<std::uint32_t, kSlotCount> ConvertUidTexts(const SlotTexts& texts);

// Throws ConversionError for the first text, in slot order, that is not a hexadecimal number.
void ValidateUidTexts(const SlotTexts& texts);

}  // namespace slotwright

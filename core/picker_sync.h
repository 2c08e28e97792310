// Bringing the five catalogue pickers in line with the slot texts after a load.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/slot_texts.h"

namespace slotwright {

// One picker's selection: the catalogue entry's index, or nothing selected.
using PickerSelection = std::optional<std::size_t>;
using PickerSelections = std::array<PickerSelection, kSlotCount>;

// For each slot, the last catalogue entry whose UID text equals the slot's text exactly; a slot
// with no match keeps its `current` selection.
PickerSelections SyncPickers(const SlotTexts& slot_texts, const std::vector<std::string>& uid_list,
                             const PickerSelections& current);

}  // namespace slotwright

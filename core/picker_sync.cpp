// Picker sync after a load.
#include "core/picker_sync.h"

namespace slotwright {

PickerSelections SyncPickers(const SlotTexts& slot_texts, const std::vector<std::string>& uid_list,
                             const PickerSelections& current) {
  PickerSelections selections = current;
  for (std::size_t entry = 0; entry < uid_list.size(); ++entry) {
    for (std::size_t slot = 0; slot < slot_texts.size(); ++slot) {
      // The loop doesn't stop at a match, so a later duplicate overwrites an earlier one: with
      // equal texts at entries 2 and 5, the slot ends at 5.
      if (slot_texts[slot] == uid_list[entry]) selections[slot] = entry;
    }
  }
  return selections;
}

}  // namespace slotwright

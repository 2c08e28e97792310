// What an Apply would change in a library: the command-line tool's dry run. Kept apart from Apply
// so that the window program, which never previews, does not carry it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/library_apply.h"

namespace slotwright {

// One word an Apply would change: where it lies, what it holds and what Apply would write there.
struct WordChange {
  std::uint32_t offset = 0;
  std::uint32_t old_value = 0;
  std::uint32_t new_value = 0;
};

// The words a plan that CanCommit() changes, in file order; the words Apply writes over the same
// value are left out.
std::vector<WordChange> ChangedWords(const ApplyPlan& plan);

}  // namespace slotwright

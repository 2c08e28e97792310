// What an Apply would change in a library, read off its plan.
#include "core/apply_preview.h"

#include <algorithm>

#include "core/word_access.h"

namespace slotwright {

std::vector<WordChange> ChangedWords(const ApplyPlan& plan) {
  std::vector<WordChange> changes;
  for (const AppliedWord& word : plan.words) {
    const std::uint32_t old_value = LoadWordLE(plan.before, word.offset);
    if (old_value != word.value) changes.push_back({word.offset, old_value, word.value});
  }
  std::sort(changes.begin(), changes.end(),
            [](const WordChange& a, const WordChange& b) { return a.offset < b.offset; });
  return changes;
}

}  // namespace slotwright

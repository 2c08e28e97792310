// Apply in one call and Apply's words in memory, for the tests and the fuzzers.
#include "tests/support/apply_in_one_call.h"

#include "core/word_access.h"

namespace slotwright::testing {

// Runs Apply with no user present, either on bytes in memory or on a file through the given file
// system. On a file, a plan that cannot be committed ends the call with its refusal, and one that
// can but still carries a refusal goes to the consent function first.
void WriteLibraryWords(Bytes& bytes, const std::array<std::uint32_t, kSlotCount>& uids,
                       const ApplyOptions& options) {
  for (const AppliedWord& word : WordsToApply(uids, options))
    StoreWordLE(bytes, word.offset, word.value);
}

std::optional<RefusalKind> ApplyToLibrary(FileSystem& files, const FilePath& library,
                                          const SlotTexts& texts, const ApplyOptions& options,
                                          const UnknownLayoutConsent& write_unknown) {
  const ApplyPlan plan = PlanApply(files, library, texts, options);
  // Relies on a plan that cannot be committed carrying a refusal, as it is dereferenced unchecked.
  if (!plan.CanCommit()) return plan.refusal->kind;
  // The function is tested before the call because calling an empty std::function throws.
  if (plan.refusal && !(write_unknown && write_unknown(plan.layout))) return plan.refusal->kind;
  CommitApply(files, plan, Backup::kNone);
  return std::nullopt;
}

}  // namespace slotwright::testing

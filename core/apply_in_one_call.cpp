// Apply's plan and commit in one call, asking a function about an unknown layout; and Apply's
// words written into bytes in memory. The tests and fuzzers use these; the programs do not.
#include "core/library_apply.h"
#include "core/word_access.h"

namespace slotwright {

void WriteLibraryWords(Bytes& bytes, const std::array<std::uint32_t, kSlotCount>& uids,
                       const ApplyOptions& options) {
  for (const AppliedWord& word : WordsToApply(uids, options))
    StoreWordLE(bytes, word.offset, word.value);
}

ApplyStatus ApplyToLibrary(FileSystem& files, const FilePath& library, const SlotTexts& texts,
                           const ApplyOptions& options, const UnknownLayoutConsent& write_unknown) {
  const ApplyPlan plan = PlanApply(files, library, texts, options);
  if (!plan.CanCommit()) return plan.status;
  if (plan.status == ApplyStatus::kUnknownLayout && !(write_unknown && write_unknown(plan.layout)))
    return ApplyStatus::kUnknownLayout;
  CommitApply(files, plan, Backup::kNone);
  return ApplyStatus::kApplied;
}

}  // namespace slotwright

// Apply's plan and commit in one call, asking a function about an unknown layout.
#include "core/library_apply.h"

namespace slotwright {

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

// Apply's plan and commit in one call, asking a function about an unknown layout, and Apply's
// words written into bytes in memory: for the tests and the fuzzers, which have nothing to keep and
// no one to ask. The programs commit plans themselves. Free of the test framework.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/bytes.h"
#include "core/file_path.h"
#include "core/file_system.h"
#include "core/known_layout.h"
#include "core/layout.h"
#include "core/library_apply.h"
#include "core/refusal.h"
#include "core/slot_texts.h"

namespace slotwright::testing {

// Writes the 69 words into `bytes`, which must hold MinimumLibrarySize() bytes.
void WriteLibraryWords(Bytes& bytes, const std::array<std::uint32_t, kSlotCount>& uids,
                       const ApplyOptions& options);

// Asked once, when the library's layout is not the known one: true writes anyway. An empty
// function declines.
using UnknownLayoutConsent = std::function<bool(const LayoutCheck& found)>;

// PlanApply, then CommitApply with no backup when the plan may be committed. Returns the kind of
// the refusal that stopped it, none once written: kUnknownLayout only when `write_unknown`
// declines.
std::optional<RefusalKind> ApplyToLibrary(FileSystem& files, const FilePath& library,
                                          const SlotTexts& texts, const ApplyOptions& options,
                                          const UnknownLayoutConsent& write_unknown = nullptr);

}  // namespace slotwright::testing

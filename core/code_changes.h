// The two fixed code changes of the patch script, and which of their forms a library holds.
#pragma once

#include <array>
#include <cstddef>

#include "core/bytes.h"

namespace slotwright {

// A run of the toolbar's code and the run the patch script puts in its place, so that the toolbar
// takes its UIDs from the slot tables. Apply never writes these.
struct CodeChange {
  Bytes search;
  Bytes replacement;
};

inline constexpr std::size_t kCodeChangeCount = 2;

// The code changes in the order of the script's lines.
std::array<CodeChange, kCodeChangeCount> CodeChanges();

enum class CodeState {
  kStock,    // every search run is found and no replacement run
  kPatched,  // every replacement run is found and no search run
  kUnknown,  // anything else: a mix, neither, or both forms of a change
};

// Which form of the code changes `library` holds.
CodeState ClassifyCode(const Bytes& library);

}  // namespace slotwright

// The two fixed code changes of the patch script, and which of their forms a library holds.
#pragma once

#include <string_view>

#include "core/bytes.h"

namespace slotwright {

// A run of the toolbar's code and the run the patch script puts in its place, each as the script
// writes it, pairs of upper-case hexadecimal digits. The script carries these two fixed changes;
// Apply never writes them. What they do on the phone is not known here.
struct CodeChange {
  std::string_view search;
  std::string_view replacement;
};

// The code changes in the order of the script's lines. Kept in this header, so that the window,
// which writes the script but never classifies a library, links no run search.
inline constexpr CodeChange kCodeChanges[] = {
    {"F0B58B1AFFB091429EB014D009DC454A89187BD0444A891813",
     "F0B5C046FFB091429EB014D0C046454A91427BD0444A914203"},
    {"4959186DD0414A8918", "4A91426DD0414A9142"},
};

enum class CodeState {
  kStock,    // every search run is found and no replacement run
  kPatched,  // every replacement run is found and no search run
  kUnknown,  // anything else: a mix, neither, or both forms of a change
};

// Which form of the code changes `library` holds, from the code alone: runs that share a byte with
// the words Apply writes are not counted.
CodeState ClassifyCode(const Bytes& library);

}  // namespace slotwright

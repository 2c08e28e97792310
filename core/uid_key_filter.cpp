// The key filter of the UID fields.
#include "core/uid_key_filter.h"

#include "core/hex_text.h"

namespace slotwright {
namespace {

constexpr char32_t kBackspace = 8;

}  // namespace

bool IsUidKeyAccepted(char32_t code) { return code == kBackspace || IsHexDigit(code); }

}  // namespace slotwright

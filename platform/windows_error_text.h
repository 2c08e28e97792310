// The system's own text for a Windows error code, as the reason in the program's messages.
#pragma once

#include <string>
#include <string_view>

namespace slotwright {

// The text FormatMessageW gives for `error` in the system's language, as UTF-8, without the
// trailing line break and ending in a period: "The system cannot find the file specified.".
// Codes the system has no text for read `fallback`, or "System error <code>." without one.
std::string WindowsErrorText(unsigned long error, std::string_view fallback = {});

}  // namespace slotwright

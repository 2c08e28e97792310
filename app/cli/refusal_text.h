// The command-line tool's English texts of the core's refusals.
#pragma once

#include <string>

#include "core/refusal.h"

namespace slotwright::cli {

// What the tool says of `refusal`, after its prefix: the one place its refusals are worded.
std::string RefusalText(const Refusal& refusal);

// Throws the RefusalError that carries RefusalText(refusal).
[[noreturn]] void Refuse(const Refusal& refusal);

}  // namespace slotwright::cli

// Checking a library after an Apply against every word it must have written (the typed table of
// applied_word_table.h).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/bytes.h"
#include "tests/support/applied_word_table.h"

namespace slotwright::testing {

// Whether `after` is `before` with exactly the words of WithAppliedWords written, naming the first
// byte that differs.
::testing::AssertionResult IsAppliedTo(const Bytes& after, const Bytes& before,
                                       const std::array<std::uint32_t, 5>& uids, bool mbm_icons,
                                       bool captions_off);

}  // namespace slotwright::testing

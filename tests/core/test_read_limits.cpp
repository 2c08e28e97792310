// The largest files the program reads, as its messages show them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/file_system.h"
#include "core/patch_check.h"
#include "core/read_limits.h"

namespace slotwright {
namespace {

// Fixes the two read limits and how sizes appear in messages, so that a changed limit cannot pass
// unnoticed in the refusal texts.
TEST(ReadLimits, SizesShowInWholeMebibytes) {
  const struct {
    // Must be 64 bits wide: 4096 shifted left by 20 is 2 to the power of 32, which no longer fits
    // in 32 bits.
    std::uint64_t size;
    std::string text;
  } cases[] = {
      {kLargestFileRead, "16 MiB"},
      {kLargestScriptRead, "1 MiB"},
      {std::uint64_t{1} << 20, "1 MiB"},
      {std::uint64_t{3} << 20, "3 MiB"},
      {std::uint64_t{4096} << 20, "4096 MiB"},
  };
  for (const auto& c : cases) EXPECT_EQ(MebibyteText(c.size), c.text) << c.size;
}

TEST(ReadLimits, TheRefusalsOfAFileTooLargeNameItsLimit) {
  EXPECT_EQ(TooLargeReason(), "The file is larger than 16 MiB, too large for this program.");
  EXPECT_EQ(ScriptTooLargeReason(), "The file is larger than 1 MiB, too large for a patch script.");
}

}  // namespace
}  // namespace slotwright

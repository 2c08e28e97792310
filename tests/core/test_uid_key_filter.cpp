// Which typed characters a UID field takes.
#include <gtest/gtest.h>

#include "core/uid_key_filter.h"

namespace slotwright {
namespace {

TEST(UidKeyFilter, TakesHexDigitsInEitherCaseAndBackspaceOnly) {
  const std::pair<char32_t, bool> cases[] = {
      {8, true},  // backspace
      {'0', true},     {'9', true},      {'A', true},    {'F', true},  {'a', true},
      {'f', true},     {0, false},       {9, false},  // tab
      {13, false},                                    // Enter
      {27, false},                                    // Escape
      {22, false},                                    // Ctrl+V
      {3, false},                                     // Ctrl+C
      {127, false},                                   // Ctrl+Backspace
      {' ', false},    {'/', false},                  // the neighbours of the ranges
      {':', false},    {'@', false},     {'G', false},   {'`', false}, {'g', false},
      {'$', false},    {'x', false},     {0x410, false},  // Cyrillic А, not the Latin letter
      {0xFF10, false},                                    // full-width 0
      {0x108, false},  // codes above a byte are not taken by their low byte
      {0x141, false},  {0x10030, false},
  };
  for (const auto& [code, accepted] : cases)
    EXPECT_EQ(IsUidKeyAccepted(code), accepted) << "code " << static_cast<unsigned long>(code);
}

}  // namespace
}  // namespace slotwright

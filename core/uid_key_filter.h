// Which typed characters a UID field takes: hexadecimal digits in either case and backspace.
#pragma once

namespace slotwright {

// Whether a character typed into a UID field goes in; every other one is dropped with a beep.
// `code` is the character as the keyboard delivers it (control characters included: Ctrl+V
// arrives as 22, Enter as 13, Escape as 27).
bool IsUidKeyAccepted(char32_t code);

}  // namespace slotwright

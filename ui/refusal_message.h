// The window's text of a refusal, in the language of its texts.
#pragma once

#include <string>

#include "core/refusal.h"
#include "ui/window_texts.h"

namespace slotwright::ui {

// What the window says of `refusal` in `texts`: the one place its refusals are worded. An
// unknown layout's text is the question asked before writing anyway.
std::wstring RefusalMessage(const Refusal& refusal, const WindowTexts& texts);

}  // namespace slotwright::ui

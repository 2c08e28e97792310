// The program's one message box: modal, centred on the screen; error or information with one OK
// button, or a warning that asks Yes or No.
#pragma once

#include <windows.h>

#include <string>

#include "ui/window_texts.h"

namespace slotwright::ui {

enum class MessageKind { kError, kInformation, kWarningQuestion };

// Shows an error or information box, titled in `texts`, and returns when the user has pressed OK.
void ShowMessage(HWND owner, const WindowTexts& texts, MessageKind kind, const std::wstring& text);

// Shows a warning box, titled in `texts`, with Yes and No, No the default; true when the user
// chose Yes.
bool AskWarning(HWND owner, const WindowTexts& texts, const std::wstring& text);

// Tests put a watcher in place of the real box; it returns the answer to a question and is
// ignored otherwise.
class MessagePresenter {
 public:
  virtual bool Present(HWND owner, MessageKind kind, const std::wstring& text) = 0;

 protected:
  ~MessagePresenter() = default;
};
// The watcher stays in place until it is replaced; nullptr restores the real box.
void SetMessagePresenter(MessagePresenter* presenter);

// The system's default beep; tests count them.
void SystemBeep();
unsigned SystemBeepCount();

}  // namespace slotwright::ui

// The program's one message box: modal, error or information, one OK button, centred on the screen.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace slotwright::ui {

enum class MessageKind { kError, kInformation };

// Shows the box and returns when the user has pressed OK.
void ShowMessage(HWND owner, MessageKind kind, const std::wstring& text);

// Tests put a watcher in place of the real box; an empty function restores it.
using MessagePresenter =
    std::function<void(HWND owner, MessageKind kind, const std::wstring& text)>;
void SetMessagePresenter(MessagePresenter presenter);

// The system's default beep; tests count them.
void SystemBeep();
unsigned SystemBeepCount();

}  // namespace slotwright::ui

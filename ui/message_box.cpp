// Message boxes and beeps, each through one seam.
#include "ui/message_box.h"

namespace slotwright::ui {
namespace {

MessagePresenter& Presenter() {
  static MessagePresenter presenter;
  return presenter;
}

unsigned beep_count = 0;

}  // namespace

void ShowMessage(HWND owner, MessageKind kind, const std::wstring& text) {
  if (Presenter()) {
    Presenter()(owner, kind, text);
    return;
  }
  const bool error = kind == MessageKind::kError;
  // MessageBoxW places its box in the middle of the screen, not of the owner.
  MessageBoxW(owner, text.c_str(), error ? L"Error" : L"Information",
              MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

void SetMessagePresenter(MessagePresenter presenter) { Presenter() = std::move(presenter); }

void SystemBeep() {
  ++beep_count;
  MessageBeep(0);
}

unsigned SystemBeepCount() { return beep_count; }

}  // namespace slotwright::ui

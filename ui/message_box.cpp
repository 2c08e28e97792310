// Message boxes and beeps, each through one seam.
#include "ui/message_box.h"

namespace slotwright::ui {
namespace {

MessagePresenter* message_presenter = nullptr;

unsigned beep_count = 0;

// Shows the box of `kind` and returns whether the user chose Yes (or OK).
bool Present(HWND owner, const WindowTexts& texts, MessageKind kind, const std::wstring& text) {
  if (message_presenter) return message_presenter->Present(owner, kind, text);
  const wchar_t* title = texts.information_title;
  UINT style = MB_OK | MB_ICONINFORMATION;
  if (kind == MessageKind::kError) {
    title = texts.error_title;
    style = MB_OK | MB_ICONERROR;
  } else if (kind == MessageKind::kWarningQuestion) {
    title = texts.warning_title;
    style = MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2;
  }
  // MessageBoxW places its box in the middle of the screen, not of the owner.
  const int answer = MessageBoxW(owner, text.c_str(), title, style);
  // A question is answered only by its Yes button.
  return kind == MessageKind::kWarningQuestion ? answer == IDYES : answer == IDOK;
}

}  // namespace

void ShowMessage(HWND owner, const WindowTexts& texts, MessageKind kind, const std::wstring& text) {
  Present(owner, texts, kind, text);
}

bool AskWarning(HWND owner, const WindowTexts& texts, const std::wstring& text) {
  return Present(owner, texts, MessageKind::kWarningQuestion, text);
}

void SetMessagePresenter(MessagePresenter* presenter) { message_presenter = presenter; }

void SystemBeep() {
  ++beep_count;
  MessageBeep(0);
}

unsigned SystemBeepCount() { return beep_count; }

}  // namespace slotwright::ui

// The application object.
#include "ui/application.h"

#include <commctrl.h>

#include "platform/system_dll.h"
#include "ui/message_box.h"
#include "ui/window_texts.h"

namespace slotwright::ui {

// Prepares the process for its windows, runs the message loop until quit and shows exceptions as
// error boxes.
void Application::Initialize() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // The manifest asks for per-monitor awareness; this covers a copy run without it.
  using SetAwarenessContext = BOOL WINAPI(HANDLE);
  // Looked up at run time, so a Windows without this function skips the step.
  if (auto set_context = OptionalSystemFunction<SetAwarenessContext>(
          L"user32.dll", "SetProcessDpiAwarenessContext")) {
    set_context(reinterpret_cast<HANDLE>(-4));  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
  }
}

int Application::Run(HWND main_window) {
  MSG message;
  int result;
  while ((result = GetMessageW(&message, nullptr, 0, 0)) > 0) Dispatch(main_window, message);
  // GetMessageW gives 0 for WM_QUIT, whose wParam is the exit code, and -1 on failure, which
  // becomes 1.
  return result < 0 ? 1 : static_cast<int>(message.wParam);
}

void Application::Dispatch(HWND main_window, MSG message) {
  // A message that IsDialogMessageW has processed, such as a Tab press, must not be dispatched
  // again.
  if (IsWindow(main_window) && IsDialogMessageW(main_window, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Application::ShowException(HWND owner, const WindowTexts& texts,
                                const std::exception& error) noexcept {
  try {
    ShowMessage(owner, texts, MessageKind::kError, ErrorMessage(error, texts));
  } catch (...) {
    // Composing the text above can itself throw; an exception leaving this noexcept function would
    // terminate the program.
    MessageBoxW(owner, texts.errors.out_of_memory, texts.error_title, MB_OK | MB_ICONERROR);
  }
}

void Application::ShowUnknownException(HWND owner, const WindowTexts& texts) noexcept {
  MessageBoxW(owner, texts.errors.unexpected_error, texts.error_title, MB_OK | MB_ICONERROR);
}

}  // namespace slotwright::ui

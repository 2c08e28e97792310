// The application object: start-up, the message loop and the default handler of errors.
#pragma once

#include <windows.h>

#include <exception>

#include "ui/window_texts.h"

namespace slotwright::ui {

class Application {
 public:
  // Common controls and the process's DPI awareness where the manifest did not set it.
  static void Initialize();

  // Runs the message loop until the main window is destroyed; returns the exit code.
  static int Run(HWND main_window);

  // Handles one message of the loop: a key the main window handles as a dialog does (Tab, Enter,
  // Escape, arrows) goes there, anything else to its window.
  static void Dispatch(HWND main_window, MSG message);

  // The default error handler: the error's text, in `texts`, in an error box; the program goes on.
  static void ShowException(HWND owner, const WindowTexts& texts,
                            const std::exception& error) noexcept;

  // Runs one event handler of a window speaking `texts`; an error it raises is shown by the
  // default handler and stops there, so no exception ever crosses the system's window procedures.
  template <typename Handler>
  static void Guard(HWND owner, const WindowTexts& texts, Handler&& handler) noexcept {
    try {
      handler();
    } catch (const std::exception& error) {
      ShowException(owner, texts, error);
    } catch (...) {
      ShowUnknownException(owner, texts);
    }
  }

 private:
  static void ShowUnknownException(HWND owner, const WindowTexts& texts) noexcept;
};

}  // namespace slotwright::ui

// The application object: start-up, the message loop and the default handler of errors.
#pragma once

#include <windows.h>

#include <exception>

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

  // The default error handler: the error's text in an error box; the program goes on.
  static void ShowException(HWND owner, const std::exception& error) noexcept;

  // Runs one event handler; an error it raises is shown by the default handler and stops there,
  // so no exception ever crosses the system's window procedures.
  template <typename Handler>
  static void Guard(HWND owner, Handler&& handler) noexcept {
    try {
      handler();
    } catch (const std::exception& error) {
      ShowException(owner, error);
    } catch (...) {
      ShowUnknownException(owner);
    }
  }

 private:
  static void ShowUnknownException(HWND owner) noexcept;
};

}  // namespace slotwright::ui

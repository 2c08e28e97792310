// The floor for start-up: an empty Win32 window and its message loop, nothing else. Built with the
// same compiler and flags as slotwright.exe, so the start-up benchmark compares like with like.
//
// Built a second time with BARE_WINDOW_WITH_PROGRAM_DLLS, it also carries the window program's
// manifest and imports the same system DLLs, without using them: the start-up that loading those
// costs, apart from anything the program does.
#include <windows.h>
#ifdef BARE_WINDOW_WITH_PROGRAM_DLLS
#include <commctrl.h>
#endif

namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
#ifdef BARE_WINDOW_WITH_PROGRAM_DLLS
  // Addresses the linker must keep, so the DLLs stay among the imports.
  static void* volatile imports[] = {reinterpret_cast<void*>(&InitCommonControlsEx)};
  (void)imports;
#endif
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = WindowProcedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = L"BareWindow";
  if (!RegisterClassExW(&window_class)) return 1;
  // The main window's size, so both programs draw the same area.
  HWND window =
      CreateWindowExW(0, L"BareWindow", L"Bare window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, 349, 229, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, show);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

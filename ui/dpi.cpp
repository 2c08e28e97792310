// The system's measures at a window's DPI, with fallbacks for Windows before 10.
#include "ui/dpi.h"

#include "platform/system_dll.h"

namespace slotwright::ui {

UINT DpiOf(HWND hwnd) {
  using GetDpiForWindowFunction = UINT WINAPI(HWND);
  // Looked up once, on the first call, and kept for later ones.
  static const auto get_dpi =
      OptionalSystemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
  if (get_dpi) {
    // A DPI of 0 means the call failed, and the screen's value is used instead.
    if (const UINT dpi = get_dpi(hwnd)) return dpi;
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

int SystemMetric(int index, UINT dpi) {
  using ForDpi = int WINAPI(int, UINT);
  static const auto for_dpi =
      OptionalSystemFunction<ForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
  return for_dpi ? for_dpi(index, dpi) : GetSystemMetrics(index);
}

RECT OuterRect(int client_width, int client_height, DWORD style, DWORD ex_style, UINT dpi) {
  using AdjustForDpi = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjust_for_dpi =
      OptionalSystemFunction<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
  // With the client area at the origin, the frame pushes left and top below zero: with sides of 8
  // pixels, a width of 400 becomes -8 to 408, so callers take right minus left, 416.
  RECT rect{0, 0, client_width, client_height};
  // The older call also steps in when the newer one fails; FALSE says the window has no menu bar.
  if (!adjust_for_dpi || !adjust_for_dpi(&rect, style, FALSE, ex_style, dpi))
    AdjustWindowRectEx(&rect, style, FALSE, ex_style);
  return rect;
}

}  // namespace slotwright::ui

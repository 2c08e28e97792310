// The system's measures at a window's DPI, with the one DPI of the whole system where Windows is
// older than 10 and lacks the per-window functions.
#pragma once

#include <windows.h>

namespace slotwright::ui {

// The DPI of the monitor the window is on.
UINT DpiOf(HWND hwnd);

// A system metric (GetSystemMetrics' index) at a DPI.
int SystemMetric(int index, UINT dpi);

// The outer rectangle of a window with this style whose client area has this size, at a DPI.
RECT OuterRect(int client_width, int client_height, DWORD style, DWORD ex_style, UINT dpi);

}  // namespace slotwright::ui

// The floor for start-up: the main window's controls and nothing else. Plain Win32 with the same 21
// controls (classes, styles, places, Tahoma fonts), the two etched lines, the program's manifest
// and icon, shown and painted; no file is read. What slotwright.exe takes beyond this is its own
// work: the catalogue, the settings, the About window, the DLLs it needs for its other features.
//
// The controls are typed here rather than taken from the window's code, so that the floor stays
// the same whatever the program does.
#include <windows.h>
// after windows.h, which these need
#include <commctrl.h>

#include "ui/resource_ids.h"

namespace {

// The kind picks the window class and style in CreateControls. The two line kinds get no window of
// their own: WindowProcedure draws them.
enum class Kind { kLabel, kEdit, kPicker, kButton, kCheckBox, kTopLine, kLeftLine };
// How a control follows the window's right edge when the window is wider than designed.
enum class Follows { kNothing, kWidens, kMoves };

// Row order in the table matters: controls are created in it, so it sets the Tab order and the
// child IDs, which are 101 plus the index. The two lines come last, so the 21 real controls get
// 101 to 121 without a gap.
struct Control {
  Kind kind;
  int left, top, width, height;  // at 96 dpi, in the client area as designed
  const wchar_t* text;
  Follows follows;
};

// clang-format off
constexpr Control kControls[] = {
    {Kind::kEdit,      24,   8,  65, 21, L"",                             Follows::kNothing},
    {Kind::kEdit,      24,  33,  65, 21, L"",                             Follows::kNothing},
    {Kind::kButton,   244, 112,  81, 25, L"Применить",                    Follows::kMoves},
    {Kind::kButton,   244,   8,  81, 25, L"Открыть",                      Follows::kMoves},
    {Kind::kEdit,      24,  62,  65, 21, L"",                             Follows::kNothing},
    {Kind::kEdit,      24,  89,  65, 21, L"",                             Follows::kNothing},
    {Kind::kEdit,      24, 116,  65, 21, L"",                             Follows::kNothing},
    {Kind::kPicker,    95,   8, 137, 21, L"",                             Follows::kWidens},
    {Kind::kPicker,    95,  35, 137, 21, L"",                             Follows::kWidens},
    {Kind::kPicker,    95,  62, 137, 21, L"",                             Follows::kWidens},
    {Kind::kPicker,    95,  89, 137, 21, L"",                             Follows::kWidens},
    {Kind::kPicker,    95, 116, 137, 21, L"",                             Follows::kWidens},
    {Kind::kButton,   244,  60,  81, 25, L"Создать патч",                 Follows::kMoves},
    {Kind::kCheckBox,  24, 147, 188, 17, L"Брать иконки из mediabar.mbm", Follows::kNothing},
    {Kind::kCheckBox,  24, 170, 121, 17, L"Отключить надписи",            Follows::kNothing},
    {Kind::kButton,   244, 157,  81, 25, L"О программе",                  Follows::kMoves},
    {Kind::kLabel,      8,  10,  10, 19, L"1",                            Follows::kNothing},
    {Kind::kLabel,      8,  35,  10, 19, L"2",                            Follows::kNothing},
    {Kind::kLabel,      8,  64,  10, 19, L"3",                            Follows::kNothing},
    {Kind::kLabel,      8,  91,  10, 19, L"4",                            Follows::kNothing},
    {Kind::kLabel,      8, 118,  10, 19, L"5",                            Follows::kNothing},
    {Kind::kTopLine,   -3, 143, 339, 56, L"",                             Follows::kWidens},
    {Kind::kLeftLine, 238,  -2,  99, 199, L"",                            Follows::kMoves},
};
// clang-format on

constexpr int kControlCount = sizeof(kControls) / sizeof(kControls[0]);
// PlaceOf measures widening from this width, so a client area of exactly this size, scaled, leaves
// the controls at their table places.
constexpr int kDesignedClientWidth = 333;
// The outer size includes borders and caption, so the client width left over depends on the
// system's frame. PlaceOf makes up any difference from the designed width.
constexpr int kOuterWidth = 349;
constexpr int kOuterHeight = 229;
// A drop-down list's window reaches down to the bottom of its open list.
constexpr int kDropDownHeight = 300;

// Set once in wWinMain, before anything calls Scale; fonts, places and the window size all depend
// on it.
int dpi = 96;
// MulDiv rounds to the nearest pixel: at 120 dpi a width of 81 becomes 101 (from 101.25).
int Scale(int pixels) { return MulDiv(pixels, dpi, 96); }

// Takes the client width in real pixels and returns client coordinates. At 96 dpi and a width of
// 343 the widening is 10: a picker spanning 95 to 232 then ends at 242, and a button at 244 moves
// to 254, so the gap of 12 stays. A narrower client gives a negative widening and pulls both back.
RECT PlaceOf(const Control& control, int client_width) {
  const int widening = client_width - Scale(kDesignedClientWidth);
  int left = Scale(control.left);
  int width = Scale(control.width);
  if (control.follows == Follows::kWidens) width += widening;
  if (control.follows == Follows::kMoves) left += widening;
  const int top = Scale(control.top);
  return RECT{left, top, left + width, top + Scale(control.height)};
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    for (const Control& control : kControls) {
      if (control.kind != Kind::kTopLine && control.kind != Kind::kLeftLine) continue;
      // A client rectangle starts at 0,0, so its right edge is the width.
      RECT place = PlaceOf(control, client.right);
      // Just one side of each rectangle is drawn: the top line lies at y 143 and the left line at
      // x 238. The table starts them at -3 and -2 so that their ends fall outside the client area
      // and are clipped.
      DrawEdge(dc, &place, EDGE_ETCHED, control.kind == Kind::kTopLine ? BF_TOP : BF_LEFT);
    }
    EndPaint(window, &paint);
    return 0;
  }
  if (message == WM_DESTROY) {
    // Makes GetMessageW return 0, which ends the loop in wWinMain. Closing the window gets here
    // through DefWindowProcW, which answers WM_CLOSE by destroying it.
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// The last two parameters are SM_ indexes for GetSystemMetrics, not sizes in pixels.
HICON LoadAppIcon(HINSTANCE instance, int width_metric, int height_metric) {
  return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                       GetSystemMetrics(width_metric),
                                       GetSystemMetrics(height_metric), 0));
}

// The minus sign asks for a character height rather than a cell height, which would include
// internal leading. At 120 dpi, 11 becomes -14.
HFONT Tahoma(int pixel_height, bool bold) {
  return CreateFontW(-Scale(pixel_height), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}

// Needs the window to exist already, as places are worked out from its real client width.
// WM_SETFONT does not hand over ownership and the controls go on using the two fonts, so they must
// not be deleted on return.
void CreateControls(HWND window, HINSTANCE instance) {
  const HFONT text_font = Tahoma(11, false);
  const HFONT number_font = Tahoma(16, true);
  RECT client;
  GetClientRect(window, &client);
  for (int index = 0; index < kControlCount; ++index) {
    const Control& control = kControls[index];
    const wchar_t* window_class = L"BUTTON";
    // The switch adds to this style for controls that take the keyboard.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    DWORD ex_style = 0;
    RECT place = PlaceOf(control, client.right);
    switch (control.kind) {
      case Kind::kLabel:
        window_class = L"STATIC";
        // Assigned, not added, so that WS_TABSTOP is dropped and Tab skips the labels.
        style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
        break;
      case Kind::kEdit:
        window_class = L"EDIT";
        style |= ES_LEFT | ES_AUTOHSCROLL;
        ex_style = WS_EX_CLIENTEDGE;
        break;
      case Kind::kPicker:
        window_class = L"COMBOBOX";
        style |= WS_VSCROLL | CBS_DROPDOWNLIST;
        // Replaces the table's height of 21, which would leave no room for the list.
        place.bottom = place.top + Scale(kDropDownHeight);
        break;
      case Kind::kButton:
        style |= BS_PUSHBUTTON;
        break;
      case Kind::kCheckBox:
        style |= BS_AUTOCHECKBOX;
        break;
      case Kind::kTopLine:
      case Kind::kLeftLine:
        // Continues the for loop, not the switch, so no window is created.
        continue;  // painted by the window
    }
    HWND handle = CreateWindowExW(
        ex_style, window_class, control.text, style, place.left, place.top,
        place.right - place.left, place.bottom - place.top, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(101 + index)), instance, nullptr);
    const HFONT font = control.kind == Kind::kLabel ? number_font : text_font;
    // No redraw is asked for, since the main window is still hidden.
    SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  INITCOMMONCONTROLSEX common_controls{sizeof(common_controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common_controls);
  HDC screen = GetDC(nullptr);
  // One vertical figure serves both axes in Scale.
  dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);

  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  // A change of size repaints the whole client area, which the etched lines need because their
  // places depend on its width.
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = WindowProcedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadAppIcon(instance, SM_CXICON, SM_CYICON);
  window_class.hIconSm = LoadAppIcon(instance, SM_CXSMICON, SM_CYSMICON);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour used as a class brush must be passed as its index plus 1.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = L"ControlFloorWindow";
  if (!RegisterClassExW(&window_class)) return 1;

  // Made in its final place and size at once, in the middle of the work area.
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int width = Scale(kOuterWidth);
  const int height = Scale(kOuterHeight);
  // Without WS_VISIBLE the window stays hidden until ShowWindow. At 96 dpi, a work area of 1920 by
  // 1040 at 0,0 puts it at 785, 405.
  HWND window = CreateWindowExW(
      WS_EX_CONTROLPARENT, L"ControlFloorWindow", L"Control floor",
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_THICKFRAME | WS_MINIMIZEBOX,
      work.left + (work.right - work.left - width) / 2,
      work.top + (work.bottom - work.top - height) / 2, width, height, nullptr, nullptr, instance,
      nullptr);
  if (!window) return 1;
  // Done before ShowWindow, so the first paint already has every control.
  CreateControls(window, instance);
  ShowWindow(window, show);
  MSG message;
  // Above 0 rather than non-zero, because GetMessageW returns -1 on an error.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Handles Tab and other dialog keys; a message it has processed must not be dispatched again.
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

// The room a window's title bar has for its caption.
#include "ui/title_bar.h"

#include "platform/system_dll.h"
#include "ui/dpi.h"

namespace slotwright::ui {

namespace {

// The system's fonts and sizes of the non-client area at `dpi`; at the system's DPI where Windows
// is older than 10.
NONCLIENTMETRICSW NonClientMetrics(UINT dpi) {
  using ForDpi = BOOL WINAPI(UINT, UINT, void*, UINT, UINT);
  static const auto for_dpi =
      OptionalSystemFunction<ForDpi>(L"user32.dll", "SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!for_dpi || !for_dpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi))
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  return metrics;
}

}  // namespace

TitleBarRoom::TitleBarRoom(HWND window) : window_(window) {
  const UINT dpi = DpiOf(window);
  const NONCLIENTMETRICSW metrics = NonClientMetrics(dpi);
  RECT outer;
  GetWindowRect(window, &outer);
  const int frame = SystemMetric(SM_CXSIZEFRAME, dpi) + SystemMetric(SM_CXPADDEDBORDER, dpi);
  // The icon with a gap either side, and the minimise, maximise and close buttons.
  const int icon = SystemMetric(SM_CXSMICON, dpi) + 2 * SystemMetric(SM_CXEDGE, dpi);
  const int buttons = 3 * SystemMetric(SM_CXSIZE, dpi);
  room_ = outer.right - outer.left - 2 * frame - icon - buttons;
  font_ = CreateFontIndirectW(&metrics.lfCaptionFont);
  dc_ = GetDC(window);
  old_font_ = SelectObject(dc_, font_);
}

TitleBarRoom::~TitleBarRoom() {
  SelectObject(dc_, old_font_);
  ReleaseDC(window_, dc_);
  DeleteObject(font_);
}

bool TitleBarRoom::Fits(const std::wstring& caption) const {
  SIZE size{};
  GetTextExtentPoint32W(dc_, caption.c_str(), static_cast<int>(caption.size()), &size);
  return size.cx <= room_;
}

}  // namespace slotwright::ui

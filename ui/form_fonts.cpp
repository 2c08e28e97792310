// A form's fonts at its DPI, and the room its captions need in them.
#include <algorithm>
#include <tuple>

#include "ui/dpi.h"
#include "ui/form.h"

namespace slotwright::ui {
namespace {

// The room a caption needs in the font selected into `dc`: its text, after a check box's box and
// the gap the system leaves after it (half a digit), or within a button's edge and focus line.
SIZE CaptionRoom(HDC dc, const ControlSpec& entry, UINT dpi) {
  SIZE room{};
  GetTextExtentPoint32W(dc, entry.text, lstrlenW(entry.text), &room);
  if (entry.kind == ControlKind::kCheckBox) {
    INT digit_width = 0;
    GetCharWidth32W(dc, L'0', L'0', &digit_width);
    room.cx += SystemMetric(SM_CXMENUCHECK, dpi) + digit_width / 2;
  } else if (entry.kind == ControlKind::kButton) {
    room.cx += 2 * (SystemMetric(SM_CXEDGE, dpi) + 1);
  }
  return room;
}

}  // namespace

bool FontSpec::operator==(const FontSpec& other) const {
  return std::tie(pixel_height, bold, underline, color) ==
         std::tie(other.pixel_height, other.bold, other.underline, other.color);
}

HFONT Form::FontOf(const FontSpec& design) {
  auto made = std::find_if(fonts_.begin(), fonts_.end(),
                           [&](const auto& pair) { return pair.first == design; });
  if (made != fonts_.end()) return made->second;
  const HFONT font =
      CreateFontW(-Scale(design.pixel_height), 0, 0, 0, design.bold ? FW_BOLD : FW_NORMAL, FALSE,
                  design.underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
  fonts_.emplace_back(design, font);
  return font;
}

void Form::UpdateFonts() {
  std::vector<std::pair<FontSpec, HFONT>> old_fonts;
  old_fonts.swap(fonts_);
  HDC dc = GetDC(hwnd_);
  const HGDIOBJ dc_font = GetCurrentObject(dc, OBJ_FONT);
  for (std::size_t index = 0; index < controls_.size(); ++index) {
    const ControlSpec& entry = controls_[index];
    if (IsBevel(entry.kind)) continue;
    const HFONT font = FontOf(entry.font);
    SelectObject(dc, font);
    caption_rooms_[index] = CaptionRoom(dc, entry, dpi_);
    if (index < handles_.size())
      SendMessageW(handles_[index], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  SelectObject(dc, dc_font);
  ReleaseDC(hwnd_, dc);
  for (const auto& [entry, font] : old_fonts) DeleteObject(font);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace slotwright::ui

// The etched lines a form draws itself, where the layout puts them.
#include "ui/form.h"

namespace slotwright::ui {

RECT Form::BevelRect(int id) const {
  RECT client;
  GetClientRect(hwnd_, &client);
  for (std::size_t index = 0; index < controls_.size(); ++index)
    if (controls_[index].id == id) return PlaceOf(index, client.right);
  return RECT{};
}

void Form::PaintBevels(HDC dc) {
  for (const ControlSpec& entry : controls_) {
    if (!IsBevel(entry.kind)) continue;
    RECT place = BevelRect(entry.id);
    DrawEdge(dc, &place, EDGE_ETCHED, entry.kind == ControlKind::kBevelTopLine ? BF_TOP : BF_LEFT);
  }
}

}  // namespace slotwright::ui

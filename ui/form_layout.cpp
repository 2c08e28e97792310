// Where a form's controls stand: the designed places scaled to the window's DPI, moved or widened
// by their anchors as the window widens, labels sized to their text, captions given their room.
#include <algorithm>

#include "ui/form.h"

namespace slotwright::ui {
namespace {

// A drop-down list's window is as tall as its open list; the closed field takes the font's height.
constexpr int kDropDownListHeight = 300;

}  // namespace

RECT Form::PlaceOf(std::size_t index, int client_width) const {
  const ControlSpec& entry = controls_[index];
  // Anchored to the right, a control keeps its distance from the right edge it had as designed.
  const int widening = client_width - Scale(form_.client_width);
  int left = Scale(entry.left);
  int width = Scale(entry.width);
  if (entry.anchors & kAnchorRight) {
    if (entry.anchors & kAnchorLeft) {
      width += widening;
    } else {
      left += widening;
    }
  }
  const int top = Scale(entry.top);
  int height = Scale(entry.height);
  // A label is as large as its text (the layout was drawn with self-sizing labels); a check box
  // or button is widened where its caption needs it. Left and top edges stay as designed.
  const SIZE room = caption_rooms_[index];
  if (entry.kind == ControlKind::kLabel) {
    width = room.cx;
    height = room.cy;
  } else {
    width = std::max(width, static_cast<int>(room.cx));  // none asked without a caption
  }
  return RECT{left, top, left + width, top + height};
}

RECT Form::WindowPlaceOf(std::size_t index, int client_width) const {
  RECT place = PlaceOf(index, client_width);
  if (controls_[index].kind == ControlKind::kComboList)
    place.bottom = place.top + Scale(kDropDownListHeight);
  return place;
}

void Form::LayoutControls() {
  RECT client;
  GetClientRect(hwnd_, &client);
  laid_out_width_ = client.right;
  // All controls move in one step: one redraw, and under Wine one trip to its server.
  HDWP moves = BeginDeferWindowPos(static_cast<int>(controls_.size()));
  for (std::size_t index = 0; index < controls_.size() && index < handles_.size(); ++index) {
    if (IsBevel(controls_[index].kind) || !moves) continue;
    const RECT place = WindowPlaceOf(index, client.right);
    moves = DeferWindowPos(moves, handles_[index], nullptr, place.left, place.top,
                           place.right - place.left, place.bottom - place.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (moves) EndDeferWindowPos(moves);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

}  // namespace slotwright::ui

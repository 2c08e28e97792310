// A form's keyboard focus and keys, as a dialog's: the control that had the focus gets it back,
// Enter presses the focused button, and the window sees the characters typed into an edit first.
// An edit the focus leaves shows the start of its text.
#include "ui/form.h"
// After form.h, which brings windows.h that commctrl.h needs.
#include <commctrl.h>

#include "ui/application.h"

namespace slotwright::ui {

LRESULT CALLBACK Form::ControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR kind, DWORD_PTR form_pointer) {
  auto* form = reinterpret_cast<Form*>(form_pointer);
  const bool edit = static_cast<ControlKind>(kind) == ControlKind::kEdit;
  if (message == WM_SETFOCUS) {
    form->focus_ = hwnd;
  } else if (message == WM_KILLFOCUS && edit) {
    const LRESULT result = DefSubclassProc(hwnd, message, wparam, lparam);
    form->ShowStartOfEdit(hwnd);
    return result;
  } else if (message == WM_CHAR && edit) {
    wchar_t key = static_cast<wchar_t>(wparam);
    Application::Guard(form->hwnd_, form->Texts(),
                       [&] { form->OnEditChar(GetDlgCtrlID(hwnd), key); });
    if (key == 0) return 0;
    wparam = key;
  } else if (message == WM_GETDLGCODE && edit) {
    // Enter and Escape are typed characters here, for the field's own key handler, not the
    // window's dialog keys.
    const auto* key = reinterpret_cast<const MSG*>(lparam);
    const LRESULT code = DefSubclassProc(hwnd, message, wparam, lparam);
    if (key && key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE))
      return code | DLGC_WANTMESSAGE;
    return code;
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, &Form::ControlProc, kind);
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

void Form::ShowStartOfEdit(HWND edit) {
  // The caret and selection are kept for the focus coming back to this field with the window.
  if (edit == focus_) {
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&left_selection_.start),
                 reinterpret_cast<LPARAM>(&left_selection_.end));
  }
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

void Form::RestoreFocus() {
  HWND target = focus_;
  if (!target || !IsChild(hwnd_, target) || !IsWindowVisible(target) || !IsWindowEnabled(target))
    target = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
  // A window without such controls takes the keys itself, so that its dialog keys work.
  if (!target) target = hwnd_;
  if (GetFocus() == target) return;
  SetFocus(target);
  // Typing goes on where it stopped when the window was left, not at the field's start.
  const ControlSpec* entry = SpecOf(GetDlgCtrlID(target));
  if (target == focus_ && entry && entry->kind == ControlKind::kEdit)
    SendMessageW(target, EM_SETSEL, left_selection_.start, left_selection_.end);
}

LRESULT Form::DefaultButton() const {
  HWND focus = GetFocus();
  const int id = focus && GetParent(focus) == hwnd_ ? GetDlgCtrlID(focus) : 0;
  const ControlSpec* entry = SpecOf(id);
  if (!entry || entry->kind != ControlKind::kButton) return 0;
  return MAKELRESULT(id, DC_HASDEFID);
}

}  // namespace slotwright::ui

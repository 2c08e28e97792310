// Control views over window messages.
#include "ui/controls.h"

#include <algorithm>

namespace slotwright::ui {

std::wstring TEdit::Text() const {
  const int length = GetWindowTextLengthW(Handle());
  // The reported length leaves out the terminator, so a text of 3 characters gets a buffer of 4.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(Handle(), text.data(), length + 1);
  // Cuts off the terminator and keeps what was really copied, which can be less than the length
  // reported; an empty field gives an empty string.
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

void TEdit::SetText(const std::wstring& text) const { SetWindowTextW(Handle(), text.c_str()); }

void TEdit::FocusAndSelectAll() const {
  SetFocus(Handle());
  SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

// A box in the indeterminate state counts as not checked.
bool TCheckBox::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool checked) const {
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TComboBox::AddItems(const std::vector<std::wstring>& items) const {
  SendMessageW(Handle(), WM_SETREDRAW, FALSE, 0);
  // Room for the items and, at a guess, 32 characters of name each.
  SendMessageW(Handle(), CB_INITSTORAGE, items.size(), items.size() * 32 * sizeof(wchar_t));
  // The form creates its lists without CBS_SORT, so each string goes to the end and the indexes
  // follow the order of adding.
  for (const std::wstring& item : items)
    SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  SendMessageW(Handle(), WM_SETREDRAW, TRUE, 0);
  // Turning redrawing back on does not paint what was held back, so the whole control is marked
  // for painting.
  InvalidateRect(Handle(), nullptr, TRUE);
}

int TComboBox::ItemCount() const {
  return static_cast<int>(SendMessageW(Handle(), CB_GETCOUNT, 0, 0));
}

int TComboBox::ItemIndex() const {
  return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int index) const { SendMessageW(Handle(), CB_SETCURSEL, index, 0); }

void TComboBox::FitListToItems() const {
  const HWND combo = Handle();
  const HDC dc = GetDC(combo);
  // A fresh DC holds the system's default font; widths measured in it would not match the list's.
  const HGDIOBJ old_font =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  LONG widest = 0;
  std::wstring item;
  for (int index = 0, count = ItemCount(); index < count; ++index) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    // CB_ERR is -1 and an empty item gives 0; neither can widen the list.
    if (length <= 0) continue;
    item.resize(static_cast<std::size_t>(length) + 1);
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
    SIZE size{};
    GetTextExtentPoint32W(dc, item.c_str(), static_cast<int>(length), &size);
    widest = std::max(widest, size.cx);
  }
  // The control's font must not stay selected in a DC that is given back.
  SelectObject(dc, old_font);
  ReleaseDC(combo, dc);
  // Beside the text: the item's margins, the list's borders and the scroll bar of a long list.
  const int room =
      metrics.tmAveCharWidth + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
  // The system keeps the list at least as wide as the control.
  SendMessageW(combo, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + room), 0);
}

}  // namespace slotwright::ui

// Views of a form's controls by id: what the window's handlers read and write.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/form.h"

namespace slotwright::ui {

class ControlView {
 public:
  ControlView(const Form& form, int id) : form_(form), id_(id) {}
  HWND Handle() const { return form_.Item(id_); }
  bool Enabled() const { return IsWindowEnabled(Handle()) != FALSE; }
  void SetEnabled(bool enabled) const { EnableWindow(Handle(), enabled); }

 private:
  const Form& form_;
  int id_;
};

class TLabel : public ControlView {
 public:
  using ControlView::ControlView;
};

class TButton : public ControlView {
 public:
  using ControlView::ControlView;
};

class TEdit : public ControlView {
 public:
  using ControlView::ControlView;
  std::wstring Text() const;
  // Sets the text whole: the typing limit does not apply.
  void SetText(const std::wstring& text) const;
  // Gives the field the focus with its whole text selected, as a dialog shows a field that failed
  // its check.
  void FocusAndSelectAll() const;
};

class TCheckBox : public ControlView {
 public:
  using ControlView::ControlView;
  bool Checked() const;
  void SetChecked(bool checked) const;
};

class TComboBox : public ControlView {
 public:
  using ControlView::ControlView;
  // Adds the items after those it has, in their order, making room for all of them at once and
  // drawing the control again only when it holds them all.
  void AddItems(const std::vector<std::wstring>& items) const;
  int ItemCount() const;
  // The selected item, or -1.
  int ItemIndex() const;
  // Selects an item without running the change action; -1 selects none.
  void SetItemIndex(int index) const;
  // Makes the open list wide enough for its longest item in the control's font, so that no item
  // is cut; never narrower than the control.
  void FitListToItems() const;
};

// A list of lines held by the window but never shown.
using TStringList = std::vector<std::string>;

}  // namespace slotwright::ui

// A top-level window whose controls are created from one table, laid out at 96 dpi and scaled to
// the monitor, moved or widened by their anchors when the window is resized. Labels take the size
// of their text; check boxes and buttons are widened where their caption needs it. Its parts: the
// window, its messages and the modal loop (form.cpp), the fonts and the captions' room
// (form_fonts.cpp), the layout (form_layout.cpp), the focus and keys (form_focus.cpp) and the
// bevels (form_bevels.cpp).
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

namespace slotwright::ui {

struct WindowTexts;

// Which window edges a control follows when the window is widened.
enum Anchor : unsigned { kAnchorLeft = 1, kAnchorTop = 2, kAnchorRight = 4 };

enum class ControlKind {
  kLabel,
  kEdit,       // single line
  kComboList,  // drop-down list, choice only
  kButton,
  kCheckBox,
  kBevelTopLine,   // drawn by the form: an etched line along the top edge
  kBevelLeftLine,  // drawn by the form: an etched line along the left edge
};

// Whether a control of this kind is drawn by the form rather than being a window of its own.
inline bool IsBevel(ControlKind kind) {
  return kind == ControlKind::kBevelTopLine || kind == ControlKind::kBevelLeftLine;
}

// A font as designed at 96 dpi.
struct FontSpec {
  int pixel_height = 11;
  bool bold = false;
  bool underline = false;
  COLORREF color = CLR_INVALID;  // CLR_INVALID: the window-text colour
  bool operator==(const FontSpec& other) const;
};

// One control: its id, kind, place at 96 dpi (client coordinates; a label's is its top-left
// corner), text and behaviour. Controls are created in table order, which is also the keyboard
// focus order.
struct ControlSpec {
  int id;
  ControlKind kind;
  int left, top, width, height;
  const wchar_t* text;
  unsigned anchors = kAnchorLeft | kAnchorTop;
  FontSpec font = {};
  int max_length = 0;  // edits: the most characters the user may type or paste (0: no limit)
};

struct FormSpec {
  const wchar_t* caption;
  int client_width, client_height;  // as designed, at 96 dpi
  bool sizeable;                    // sizeable border and a minimise box; otherwise fixed
  bool accepts_files = false;       // files dropped on it arrive as OnDropFiles
};

class Form {
 public:
  // `texts`, of the window's language, are what the default error handler shows its handlers'
  // failures in; they outlive the window.
  Form(const WindowTexts& texts, const FormSpec& form, std::vector<ControlSpec> controls);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  HWND Handle() const { return hwnd_; }
  // The texts of the window's language.
  const WindowTexts& Texts() const { return texts_; }
  // The control of the table with this id (nullptr for a bevel or an unknown id).
  HWND Item(int id) const;
  // A bevel's rectangle in client coordinates, as laid out now.
  RECT BevelRect(int id) const;

  // Pixels at 96 dpi to pixels on the window's monitor, and back.
  int Scale(int pixels) const { return MulDiv(pixels, static_cast<int>(dpi_), 96); }
  int Unscale(int pixels) const { return MulDiv(pixels, 96, static_cast<int>(dpi_)); }

  // Places the window in the middle of the desktop's work area.
  void CenterOnDesktop();
  // Gives the window this outer size and places it in the middle of the work area, in one move.
  void CenterOnDesktop(int outer_width, int outer_height);
  // Shows the window and returns when it is closed (close box, Alt+F4, Enter or Escape), with
  // `owner` disabled meanwhile.
  void ShowModal(HWND owner);

 protected:
  // Creates the window and its controls; derived constructors call it once they are ready for
  // events. `owner` is the window that owns this one, if any.
  void Create(HWND owner);

  virtual void OnCommand(int /*id*/, int /*notification*/) {}
  // A character typed into edit `id`; set `key` to 0 to drop it.
  virtual void OnEditChar(int /*id*/, wchar_t& /*key*/) {}
  virtual void OnDropFiles(HDROP /*drop*/) {}
  virtual void OnClose() {}
  virtual void OnDestroy() {}
  virtual void OnMinMaxInfo(MINMAXINFO& /*info*/) {}
  // The window's size or DPI changed, and its controls stand where they now go.
  virtual void OnResized() {}
  // The window menu (the icon at the top left, Alt+Space) is about to open: its own items' states
  // are made current here.
  virtual void OnSystemMenuOpening() {}
  // An item the window added to its window menu was chosen; `id` has its low four bits clear.
  virtual void OnSystemMenuCommand(UINT /*id*/) {}
  // Whether closing hides the window (a window shown modally) rather than destroying it.
  virtual bool HidesOnClose() const { return false; }
  // Whether destroying the window ends the message loop.
  virtual bool IsMainWindow() const { return false; }

 private:
  // The window and its messages (form.cpp).
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void CreateControls();
  const ControlSpec* SpecOf(int id) const;

  // Fonts and the captions' room (form_fonts.cpp).
  // The font of `design` at the window's DPI, made on first use.
  HFONT FontOf(const FontSpec& design);
  // Makes the fonts for the window's DPI, measures the captions in them and gives them to the
  // controls made so far.
  void UpdateFonts();

  // Layout (form_layout.cpp).
  void LayoutControls();
  // Where control `index` of the table goes in a client area `client_width` wide.
  RECT PlaceOf(std::size_t index, int client_width) const;
  // As PlaceOf, but a drop-down list's window reaches down to the bottom of its open list.
  RECT WindowPlaceOf(std::size_t index, int client_width) const;

  // Bevels (form_bevels.cpp).
  void PaintBevels(HDC dc);

  // Focus and keys (form_focus.cpp).
  // Every control but a label: it notes when it gets the focus; an edit passes typed characters
  // to OnEditChar first.
  static LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                      UINT_PTR kind, DWORD_PTR form);
  // As a dialog does: the control that last had the focus gets it back when the window is active
  // again (after a message box, another window, another program); the first in the focus order
  // the first time; the window itself when it has no control to take it.
  void RestoreFocus();
  // An edit that loses the focus shows the start of its text, however wide its font, and the
  // form keeps its caret and selection for RestoreFocus.
  void ShowStartOfEdit(HWND edit);
  // The dialog keys ask for the default push button: the push button with the focus, if any, so
  // that Enter presses it.
  LRESULT DefaultButton() const;

  const WindowTexts& texts_;
  FormSpec form_;
  std::vector<ControlSpec> controls_;
  // The windows of the controls, in table order. Kept here because GetDlgItem asks the system
  // every time; under Wine that is a round trip to its server, and filling the pickers with a
  // thousand entries took a third of a second.
  std::vector<HWND> handles_;
  std::vector<std::pair<FontSpec, HFONT>> fonts_;  // a window uses two or three
  // Per control, in table order: the room its caption needs at the window's DPI.
  std::vector<SIZE> caption_rooms_;
  HWND hwnd_ = nullptr;
  UINT dpi_ = 96;
  bool modal_ = false;
  HWND focus_ = nullptr;  // the control that last had the focus
  struct {
    DWORD start = 0, end = 0;
  } left_selection_;         // in focus_, when it is an edit that lost the focus
  int laid_out_width_ = -1;  // the client width the controls were last placed for
};

}  // namespace slotwright::ui

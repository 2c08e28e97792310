// Top-level windows built from a control table.
#include "ui/form.h"

#include <commctrl.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/system_dll.h"
#include "ui/application.h"
#include "ui/resource_ids.h"

namespace slotwright::ui {
namespace {

constexpr wchar_t kWindowClass[] = L"SlotwrightForm";
// A drop-down list's window is as tall as its open list; the closed field takes the font's height.
constexpr int kDropDownListHeight = 300;

UINT DpiOf(HWND hwnd) {
  using GetDpiForWindowFunction = UINT WINAPI(HWND);
  static const auto get_dpi =
      OptionalSystemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
  if (get_dpi) {
    if (const UINT dpi = get_dpi(hwnd)) return dpi;
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// A system metric at a DPI; before Windows 10 a program has one DPI, the system's.
int SystemMetric(int index, UINT dpi) {
  using ForDpi = int WINAPI(int, UINT);
  static const auto for_dpi =
      OptionalSystemFunction<ForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
  return for_dpi ? for_dpi(index, dpi) : GetSystemMetrics(index);
}

RECT OuterRect(int client_width, int client_height, DWORD style, DWORD ex_style, UINT dpi) {
  using AdjustForDpi = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjust_for_dpi =
      OptionalSystemFunction<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
  RECT rect{0, 0, client_width, client_height};
  if (!adjust_for_dpi || !adjust_for_dpi(&rect, style, FALSE, ex_style, dpi))
    AdjustWindowRectEx(&rect, style, FALSE, ex_style);
  return rect;
}

void RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  // Both sizes chosen from the icon's images, so the title bar gets a sharp small one.
  const auto load_icon = [instance](int width_metric, int height_metric) {
    HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                             GetSystemMetrics(width_metric), GetSystemMetrics(height_metric), 0);
    return icon ? static_cast<HICON>(icon) : LoadIconW(nullptr, IDI_APPLICATION);
  };
  window_class.hIcon = load_icon(SM_CXICON, SM_CYICON);
  window_class.hIconSm = load_icon(SM_CXSMICON, SM_CYSMICON);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kWindowClass;
  registered = RegisterClassExW(&window_class) != 0;
}

bool IsBevel(ControlKind kind) {
  return kind == ControlKind::kBevelTopLine || kind == ControlKind::kBevelLeftLine;
}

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

Form::Form(const FormSpec& form, std::vector<ControlSpec> controls)
    : form_(form), controls_(std::move(controls)), caption_rooms_(controls_.size()) {}

Form::~Form() {
  if (hwnd_) DestroyWindow(hwnd_);
  for (const auto& [entry, font] : fonts_) DeleteObject(font);
}

void Form::Create(HWND owner) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterFormClass(instance, &Form::WindowProc);
  DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  DWORD ex_style = WS_EX_CONTROLPARENT;
  if (form_.sizeable) {
    style |= WS_THICKFRAME | WS_MINIMIZEBOX;
  } else {
    ex_style |= WS_EX_DLGMODALFRAME;
  }
  // The style is all a window needs to be offered drops; shell32 is loaded by the first one.
  if (form_.accepts_files) ex_style |= WS_EX_ACCEPTFILES;
  CreateWindowExW(ex_style, kWindowClass, form_.caption, style, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                  owner, nullptr, instance, this);
  if (!hwnd_) return;
  dpi_ = DpiOf(hwnd_);
  const RECT outer =
      OuterRect(Scale(form_.client_width), Scale(form_.client_height), style, ex_style, dpi_);
  SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The fonts first: a label's size comes from its text in its font.
  UpdateFonts();
  CreateControls();
}

void Form::CreateControls() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  handles_.assign(controls_.size(), nullptr);
  RECT client;
  GetClientRect(hwnd_, &client);
  laid_out_width_ = client.right;
  for (std::size_t index = 0; index < controls_.size(); ++index) {
    const ControlSpec& entry = controls_[index];
    if (IsBevel(entry.kind)) continue;
    const wchar_t* window_class = L"BUTTON";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD ex_style = 0;
    switch (entry.kind) {
      case ControlKind::kLabel:
        window_class = L"STATIC";
        style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX;
        break;
      case ControlKind::kEdit:
        window_class = L"EDIT";
        style |= WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
        ex_style = WS_EX_CLIENTEDGE;
        break;
      case ControlKind::kComboList:
        window_class = L"COMBOBOX";
        style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
        break;
      case ControlKind::kButton:
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
      case ControlKind::kCheckBox:
        style |= WS_TABSTOP | BS_AUTOCHECKBOX;
        break;
      default:
        break;
    }
    // Created in place: moving two dozen controls afterwards costs as much again under Wine.
    const RECT place = WindowPlaceOf(index, client.right);
    HWND control =
        CreateWindowExW(ex_style, window_class, entry.text, style, place.left, place.top,
                        place.right - place.left, place.bottom - place.top, hwnd_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), instance, nullptr);
    handles_[index] = control;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(entry.font)), FALSE);
    if (entry.kind == ControlKind::kEdit && entry.max_length > 0)
      SendMessageW(control, EM_LIMITTEXT, entry.max_length, 0);
    // Not the drop-down lists: a thousand items go into each, and every message to a subclassed
    // control passes comctl32's subclass dispatch, which is slow under Wine (filling five lists
    // took 116 ms instead of 7). They tell the window of their focus instead (CBN_SETFOCUS).
    if (entry.kind != ControlKind::kLabel && entry.kind != ControlKind::kComboList) {
      SetWindowSubclass(control, &Form::ControlProc, static_cast<UINT_PTR>(entry.kind),
                        reinterpret_cast<DWORD_PTR>(this));
    }
  }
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

RECT Form::BevelRect(int id) const {
  RECT client;
  GetClientRect(hwnd_, &client);
  for (std::size_t index = 0; index < controls_.size(); ++index)
    if (controls_[index].id == id) return PlaceOf(index, client.right);
  return RECT{};
}

HWND Form::Item(int id) const {
  for (std::size_t index = 0; index < controls_.size() && index < handles_.size(); ++index)
    if (controls_[index].id == id) return handles_[index];
  return nullptr;
}

const ControlSpec* Form::SpecOf(int id) const {
  for (const ControlSpec& entry : controls_)
    if (entry.id == id) return &entry;
  return nullptr;
}

void Form::PaintBevels(HDC dc) {
  for (const ControlSpec& entry : controls_) {
    if (!IsBevel(entry.kind)) continue;
    RECT place = BevelRect(entry.id);
    DrawEdge(dc, &place, EDGE_ETCHED, entry.kind == ControlKind::kBevelTopLine ? BF_TOP : BF_LEFT);
  }
}

void Form::CenterOnDesktop() {
  RECT window;
  GetWindowRect(hwnd_, &window);
  CenterOnDesktop(window.right - window.left, window.bottom - window.top);
}

void Form::CenterOnDesktop(int outer_width, int outer_height) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Each move of a window costs a trip to Wine's display driver, and a new size lays the controls
  // out again: one move does both.
  SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - outer_width) / 2,
               work.top + (work.bottom - work.top - outer_height) / 2, outer_width, outer_height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::ShowModal(HWND owner) {
  modal_ = true;
  EnableWindow(owner, FALSE);
  ShowWindow(hwnd_, SW_SHOW);
  MSG message;
  while (modal_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      // The program is ending: let the outer loop see the quit message too.
      PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 1);
      break;
    }
    if (IsDialogMessageW(hwnd_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  modal_ = false;
  // The owner is enabled before this window hides, so that it becomes the active window again.
  EnableWindow(owner, TRUE);
  ShowWindow(hwnd_, SW_HIDE);
}

LRESULT CALLBACK Form::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    form->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!form) return DefWindowProcW(hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    form->hwnd_ = nullptr;
    form->handles_.clear();
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
  return form->HandleMessage(message, wparam, lparam);
}

LRESULT CALLBACK Form::ControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR kind, DWORD_PTR form_pointer) {
  auto* form = reinterpret_cast<Form*>(form_pointer);
  const bool edit = static_cast<ControlKind>(kind) == ControlKind::kEdit;
  if (message == WM_SETFOCUS) {
    form->focus_ = hwnd;
  } else if (message == WM_CHAR && edit) {
    wchar_t key = static_cast<wchar_t>(wparam);
    Application::Guard(form->hwnd_, [&] { form->OnEditChar(GetDlgCtrlID(hwnd), key); });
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

void Form::RestoreFocus() {
  HWND target = focus_;
  if (!target || !IsChild(hwnd_, target) || !IsWindowVisible(target) || !IsWindowEnabled(target))
    target = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
  // A window without such controls takes the keys itself, so that its dialog keys work.
  if (!target) target = hwnd_;
  if (GetFocus() != target) SetFocus(target);
}

LRESULT Form::DefaultButton() const {
  HWND focus = GetFocus();
  const int id = focus && GetParent(focus) == hwnd_ ? GetDlgCtrlID(focus) : 0;
  const ControlSpec* entry = SpecOf(id);
  if (!entry || entry->kind != ControlKind::kButton) return 0;
  return MAKELRESULT(id, DC_HASDEFID);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ACTIVATE:
      // Not the window's default, which would give the window itself the focus.
      if (LOWORD(wparam) != WA_INACTIVE) RestoreFocus();
      return 0;
    case WM_SETFOCUS:
      // Given to the window itself (its caption clicked, restored from the taskbar), the focus goes
      // on to a control.
      RestoreFocus();
      return 0;
    case DM_GETDEFID:
      return DefaultButton();
    case WM_COMMAND:
      // Enter and Escape (the dialog keys' IDOK and IDCANCEL, from no control) close a window
      // shown modally, as they close a dialog.
      if (lparam == 0 && modal_ && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
        SendMessageW(hwnd_, WM_CLOSE, 0, 0);
        return 0;
      }
      if (lparam != 0) {
        if (const ControlSpec* entry = SpecOf(LOWORD(wparam));
            entry && entry->kind == ControlKind::kComboList && HIWORD(wparam) == CBN_SETFOCUS)
          focus_ = reinterpret_cast<HWND>(lparam);
        Application::Guard(hwnd_, [&] { OnCommand(LOWORD(wparam), HIWORD(wparam)); });
        return 0;
      }
      break;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wparam));
      return 0;
    case WM_CLOSE:
      if (HidesOnClose()) {
        // A modal loop hides the window itself, after giving its owner back the focus.
        if (!std::exchange(modal_, false)) ShowWindow(hwnd_, SW_HIDE);
        return 0;
      }
      Application::Guard(hwnd_, [&] { OnClose(); });
      DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      Application::Guard(hwnd_, [&] { OnDestroy(); });
      if (IsMainWindow()) PostQuitMessage(0);
      return 0;
    case WM_GETMINMAXINFO:
      OnMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lparam));
      return 0;
    case WM_SIZE:
      // The first showing sends a size that has not changed: the controls already stand there.
      if (static_cast<int>(LOWORD(lparam)) != laid_out_width_) LayoutControls();
      return 0;
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wparam);
      UpdateFonts();
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      LayoutControls();
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd_, &paint);
      PaintBevels(dc);
      EndPaint(hwnd_, &paint);
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      const ControlSpec* entry = SpecOf(GetDlgCtrlID(reinterpret_cast<HWND>(lparam)));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, entry && entry->font.color != CLR_INVALID ? entry->font.color
                                                                 : GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace slotwright::ui

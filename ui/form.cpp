// A form's window: its class, the window and its controls made from the table, its messages handed
// to the parts that deal with them, and the modal loop.
#include "ui/form.h"

#include <commctrl.h>

#include <utility>

#include "ui/application.h"
#include "ui/dpi.h"
#include "ui/resource_ids.h"

namespace slotwright::ui {
namespace {

constexpr wchar_t kWindowClass[] = L"SlotwrightForm";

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

}  // namespace

Form::Form(const WindowTexts& texts, const FormSpec& form, std::vector<ControlSpec> controls)
    : texts_(texts),
      form_(form),
      controls_(std::move(controls)),
      caption_rooms_(controls_.size()) {}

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
        Application::Guard(hwnd_, Texts(), [&] { OnCommand(LOWORD(wparam), HIWORD(wparam)); });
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
      Application::Guard(hwnd_, Texts(), [&] { OnClose(); });
      DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      Application::Guard(hwnd_, Texts(), [&] { OnDestroy(); });
      if (IsMainWindow()) PostQuitMessage(0);
      return 0;
    case WM_INITMENUPOPUP:
      if (HIWORD(lparam)) Application::Guard(hwnd_, Texts(), [&] { OnSystemMenuOpening(); });
      break;
    case WM_SYSCOMMAND:
      // The system uses the low four bits; its own commands start at SC_SIZE.
      if ((wparam & 0xFFF0) < SC_SIZE) {
        Application::Guard(hwnd_, Texts(),
                           [&] { OnSystemMenuCommand(static_cast<UINT>(wparam & 0xFFF0)); });
        return 0;
      }
      break;
    case WM_GETMINMAXINFO:
      OnMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lparam));
      return 0;
    case WM_SIZE:
      // The first showing sends a size that has not changed: the controls already stand there.
      if (static_cast<int>(LOWORD(lparam)) != laid_out_width_) LayoutControls();
      if (wparam != SIZE_MINIMIZED) Application::Guard(hwnd_, Texts(), [&] { OnResized(); });
      return 0;
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wparam);
      UpdateFonts();
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      LayoutControls();
      Application::Guard(hwnd_, Texts(), [&] { OnResized(); });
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

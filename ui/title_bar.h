// The room a window's title bar has for its caption.
#pragma once

#include <windows.h>

#include <string>

namespace slotwright::ui {

// The title bar of `window` as it is now: its width less its frame, its icon and its three
// buttons, and the system's caption font at the window's DPI. Made once for many captions.
class TitleBarRoom {
 public:
  explicit TitleBarRoom(HWND window);
  ~TitleBarRoom();
  TitleBarRoom(const TitleBarRoom&) = delete;
  TitleBarRoom& operator=(const TitleBarRoom&) = delete;

  // Whether `caption` shows whole in the bar.
  bool Fits(const std::wstring& caption) const;

 private:
  HWND window_;
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_font_;
  int room_;
};

}  // namespace slotwright::ui

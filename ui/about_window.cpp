// The About window.
#include "ui/about_window.h"

namespace slotwright::ui {
namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr FontSpec kHeading{13, true, false, kNavy};
constexpr FontSpec kNickname{12, true, true, CLR_INVALID};

}  // namespace

const std::vector<ControlSpec>& AboutWindowControls() {
  static const std::vector<ControlSpec> controls = {
      {kAboutDllHeading, ControlKind::kLabel, 8, 6, 77, 16, L"Патчинг dll:",
       kAnchorLeft | kAnchorTop, kHeading},
      {kAboutDllAuthor, ControlKind::kLabel, 91, 7, 42, 14, L"tovik-r", kAnchorLeft | kAnchorTop,
       kNickname},
      {kAboutProgramHeading, ControlKind::kLabel, 8, 27, 127, 16, L"Автор программы:",
       kAnchorLeft | kAnchorTop, kHeading},
      {kAboutProgramAuthor, ControlKind::kLabel, 141, 28, 66, 14, L"brimfast",
       kAnchorLeft | kAnchorTop, kNickname},
  };
  return controls;
}

AboutWindow::AboutWindow(HWND owner)
    : Form({L"О программе", 214, 53, false}, AboutWindowControls()) {
  Create(owner);
  CenterOnDesktop();
}

}  // namespace slotwright::ui

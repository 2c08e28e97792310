// The About window.
#include "ui/about_window.h"

namespace slotwright::ui {
namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr FontSpec kHeading{13, true, false, kNavy};
constexpr FontSpec kNickname{12, true, true, CLR_INVALID};

}  // namespace

std::vector<ControlSpec> AboutWindowControls(const WindowTexts& texts) {
  return {
      {kAboutDllHeading, ControlKind::kLabel, 8, 6, 77, 16, texts.dll_heading,
       kAnchorLeft | kAnchorTop, kHeading},
      {kAboutDllAuthor, ControlKind::kLabel, texts.dll_author_left, 7, 42, 14, L"tovik-r",
       kAnchorLeft | kAnchorTop, kNickname},
      {kAboutProgramHeading, ControlKind::kLabel, 8, 27, 127, 16, texts.program_heading,
       kAnchorLeft | kAnchorTop, kHeading},
      {kAboutProgramAuthor, ControlKind::kLabel, texts.program_author_left, 28, 66, 14, L"brimfast",
       kAnchorLeft | kAnchorTop, kNickname},
  };
}

AboutWindow::AboutWindow(HWND owner)
    : Form({Texts().about_title, Texts().about_client_width, 53, false},
           AboutWindowControls(Texts())) {
  Create(owner);
  CenterOnDesktop();
}

}  // namespace slotwright::ui

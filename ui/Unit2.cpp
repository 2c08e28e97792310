// The About window.
#include "ui/Unit2.h"

namespace slotwright::ui {
namespace {

// Supplies the credits window's fixed layout and builds the window from it: a table of four labels
// goes to the Form base, then the constructor creates the window under its owner and centres it.
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr FontSpec kHeading{13, true, false, kNavy};
constexpr FontSpec kNickname{12, true, true, CLR_INVALID};

}  // namespace

const std::vector<ControlSpec>& TForm2Controls() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<ControlSpec> controls = {
      {kAboutLabel1, ControlKind::kLabel, 8, 6, 77, 16, L"Патчинг dll:", kAnchorLeft | kAnchorTop,
       kHeading},
      {kAboutLabel2, ControlKind::kLabel, 91, 7, 42, 14, L"tovik-r", kAnchorLeft | kAnchorTop,
       kNickname},
      {kAboutLabel3, ControlKind::kLabel, 8, 27, 127, 16, L"Автор программы:",
       kAnchorLeft | kAnchorTop, kHeading},
      {kAboutLabel4, ControlKind::kLabel, 141, 28, 66, 14, L"brimfast", kAnchorLeft | kAnchorTop,
       kNickname},
  };
  return controls;
}

TForm2::TForm2(HWND owner) : Form({L"О программе", 214, 53, false}, TForm2Controls()) {
  Create(owner);
  CenterOnDesktop();
}

}  // namespace slotwright::ui

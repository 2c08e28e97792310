// The About window.
#include "ui/about_window.h"

#include <array>

namespace slotwright::ui {
namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr FontSpec kHeading{13, true, false, kNavy};
constexpr FontSpec kNickname{12, true, true, CLR_INVALID};

// The layouts, in the order of WindowLanguage; a language without its layout here leaves an
// empty one in its place, which the check below refuses.
constexpr std::array<AboutLayout, kWindowLanguageCount> kAboutLayouts{{
    // client_width  dll_author_left  program_author_left
    {214, 91, 141},   // Russian
    {244, 140, 170},  // English: longer headings, a wider window
}};

constexpr bool EveryLanguageHasItsLayout() {
  for (const AboutLayout& layout : kAboutLayouts) {
    // The nicknames stand right of the headings' left edge (8) and inside the window.
    if (layout.dll_author_left <= 8 || layout.program_author_left <= 8 ||
        layout.client_width <= layout.dll_author_left ||
        layout.client_width <= layout.program_author_left)
      return false;
  }
  return true;
}
static_assert(EveryLanguageHasItsLayout(),
              "every window language needs its About window layout in kAboutLayouts");

}  // namespace

const AboutLayout& AboutLayoutOf(WindowLanguage language) {
  return kAboutLayouts[IndexOf(language)];
}

std::vector<ControlSpec> AboutWindowControls(const WindowTexts& texts, const AboutLayout& layout) {
  return {
      {kAboutDllHeading, ControlKind::kLabel, 8, 6, 77, 16, texts.dll_heading,
       kAnchorLeft | kAnchorTop, kHeading},
      {kAboutDllAuthor, ControlKind::kLabel, layout.dll_author_left, 7, 42, 14, L"tovik-r",
       kAnchorLeft | kAnchorTop, kNickname},
      {kAboutProgramHeading, ControlKind::kLabel, 8, 27, 127, 16, texts.program_heading,
       kAnchorLeft | kAnchorTop, kHeading},
      {kAboutProgramAuthor, ControlKind::kLabel, layout.program_author_left, 28, 66, 14,
       L"brimfast", kAnchorLeft | kAnchorTop, kNickname},
  };
}

AboutWindow::AboutWindow(HWND owner, WindowLanguage language)
    : Form(TextsOf(language),
           {TextsOf(language).about_title, AboutLayoutOf(language).client_width, 53, false},
           AboutWindowControls(TextsOf(language), AboutLayoutOf(language))) {
  Create(owner);
  CenterOnDesktop();
}

}  // namespace slotwright::ui

// The About window: the program's credits, shown modally from the main window.
#pragma once

#include <windows.h>

#include "core/window_language.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/window_texts.h"

namespace slotwright::ui {

enum AboutWindowControl : int {
  kAboutDllHeading = 201,
  kAboutDllAuthor,
  kAboutProgramHeading,
  kAboutProgramAuthor
};

// Where the window's nicknames go after the headings, and so how wide it is (at 96 dpi): headings
// of another length need other places.
struct AboutLayout {
  int client_width;
  int dll_author_left;
  int program_author_left;
};

// The layout for the headings of `language`.
const AboutLayout& AboutLayoutOf(WindowLanguage language);

// The window's layout as designed, at 96 dpi, with the captions of `texts` placed by `layout`.
std::vector<ControlSpec> AboutWindowControls(const WindowTexts& texts, const AboutLayout& layout);

class AboutWindow : public Form {
 public:
  // Creates the window hidden, owned by `owner`, in `language`: the main window's.
  AboutWindow(HWND owner, WindowLanguage language);

  TLabel dll_heading{*this, kAboutDllHeading};
  TLabel dll_author{*this, kAboutDllAuthor};
  TLabel program_heading{*this, kAboutProgramHeading};
  TLabel program_author{*this, kAboutProgramAuthor};

 private:
  bool HidesOnClose() const override { return true; }
};

}  // namespace slotwright::ui

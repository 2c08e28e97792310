// The About window: the program's credits, shown modally from the main window.
#pragma once

#include <windows.h>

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

// The window's layout as designed, at 96 dpi, with the captions of `texts`.
std::vector<ControlSpec> AboutWindowControls(const WindowTexts& texts);

class AboutWindow : public Form {
 public:
  // Creates the window hidden, owned by `owner`, in the program's language.
  explicit AboutWindow(HWND owner);

  TLabel dll_heading{*this, kAboutDllHeading};
  TLabel dll_author{*this, kAboutDllAuthor};
  TLabel program_heading{*this, kAboutProgramHeading};
  TLabel program_author{*this, kAboutProgramAuthor};

 private:
  bool HidesOnClose() const override { return true; }
};

}  // namespace slotwright::ui

// The About window: the program's credits, shown modally from the main window.
#pragma once

#include <windows.h>

#include "ui/controls.h"
#include "ui/form.h"

namespace slotwright::ui {

enum TForm2Control : int { kAboutLabel1 = 201, kAboutLabel2, kAboutLabel3, kAboutLabel4 };

// The window's layout as designed, at 96 dpi.
const std::vector<ControlSpec>& TForm2Controls();

class TForm2 : public Form {
 public:
  // Creates the window hidden, owned by `owner`.
  explicit TForm2(HWND owner);

  TLabel Label1{*this, kAboutLabel1};
  TLabel Label2{*this, kAboutLabel2};
  TLabel Label3{*this, kAboutLabel3};
  TLabel Label4{*this, kAboutLabel4};

 private:
  bool HidesOnClose() const override { return true; }
};

}  // namespace slotwright::ui

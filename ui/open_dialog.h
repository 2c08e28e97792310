// The system's open-file dialog.
#pragma once

#include <windows.h>

#include <string>

namespace slotwright::ui {

class TOpenDialog {
 public:
  // Pairs of description and pattern, separated by "|".
  std::wstring Filter;
  // The name the dialog starts with, and after Execute the file the user chose.
  std::wstring FileName;

  // Shows the dialog; true when the user confirmed a file.
  bool Execute(HWND owner);
};

}  // namespace slotwright::ui

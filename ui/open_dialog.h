// The system's open-file dialog.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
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

// Tests put a chooser in place of the real dialog: it is asked for a file as the user would be,
// with the dialog's filter and starting name, and gives the chosen path or nothing (Cancel). An
// empty function restores the real dialog.
using FileChooser = std::function<std::optional<std::wstring>(
    HWND owner, const std::wstring& filter, const std::wstring& file_name)>;
void SetFileChooser(FileChooser chooser);

}  // namespace slotwright::ui

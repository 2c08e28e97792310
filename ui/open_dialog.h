// The system's open-file dialog.
#pragma once

#include <windows.h>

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
// with the dialog's filter and starting name, and gives the chosen path or nothing (Cancel).
class FileChooser {
 public:
  virtual std::optional<std::wstring> Choose(HWND owner, const std::wstring& filter,
                                             const std::wstring& file_name) = 0;

 protected:
  ~FileChooser() = default;
};
// The chooser stays in place until it is replaced; nullptr restores the real dialog.
void SetFileChooser(FileChooser* chooser);

}  // namespace slotwright::ui

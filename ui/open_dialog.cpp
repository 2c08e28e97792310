// The open-file dialog through GetOpenFileNameW, or the chooser a test put in its place.
#include "ui/open_dialog.h"

#include <commdlg.h>

#include <vector>

#include "platform/system_dll.h"

namespace slotwright::ui {
namespace {

FileChooser* file_chooser = nullptr;

}  // namespace

bool TOpenDialog::Execute(HWND owner) {
  if (file_chooser) {
    const std::optional<std::wstring> chosen = file_chooser->Choose(owner, Filter, FileName);
    if (chosen) FileName = *chosen;
    return chosen.has_value();
  }
  // The system wants "description\0pattern\0...\0\0".
  std::wstring filter = Filter;
  for (wchar_t& c : filter)
    if (c == L'|') c = L'\0';
  filter.append(2, L'\0');
  // Room for the longest path the system allows.
  std::vector<wchar_t> name(32768, L'\0');
  FileName.copy(name.data(), name.size() - 1);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.Flags = OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_EXPLORER;
  // comdlg32 is loaded by the first dialog rather than at start-up.
  static const auto get_open_file_name =
      SystemFunction<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
  if (!get_open_file_name(&dialog)) return false;
  FileName = name.data();
  return true;
}

void SetFileChooser(FileChooser* chooser) { file_chooser = chooser; }

}  // namespace slotwright::ui

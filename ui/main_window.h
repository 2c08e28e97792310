// The main window: five slots (number, UID field, catalogue picker), two option boxes and four
// buttons; it holds the working file, the catalogue's UIDs and the last patch script's lines.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_path.h"
#include "core/file_system.h"
#include "core/refusal.h"
#include "core/slot_texts.h"
#include "core/window_language.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/open_dialog.h"
#include "ui/window_texts.h"

namespace slotwright::ui {

class AboutWindow;

// The user-interface language id the system gives this user.
LANGID SystemUiLanguageId();

// What the main window needs of the world around it.
struct ProgramEnvironment {
  FilePath folder;                      // holds list.ini, cfg.ini and the patch script
  std::vector<std::wstring> arguments;  // the command line, the program's own path first
  FileSystem* files = &SystemFileSystem();
  // The language to speak whatever cfg.ini and the system say; nothing: theirs.
  std::optional<WindowLanguage> language = std::nullopt;
  // The system's user-interface language id, asked when cfg.ini names no language.
  LANGID (*ui_language_id)() = SystemUiLanguageId;
};

// Control ids of the main window. The fields, pickers and numbers of the five slots each take a
// run of kSlotCount ids in slot order, so that one handler finds the slot from the id.
enum MainWindowControl : int {
  kUidField1 = 101,          // slot 1's UID field
  kUidField2,                // slot 2's UID field
  kUidField3,                // slot 3's UID field
  kUidField4,                // slot 4's UID field
  kUidField5,                // slot 5's UID field
  kPicker1 = 111,            // slot 1's catalogue picker
  kPicker2,                  // slot 2's catalogue picker
  kPicker3,                  // slot 3's catalogue picker
  kPicker4,                  // slot 4's catalogue picker
  kPicker5,                  // slot 5's catalogue picker
  kSlotNumber1 = 121,        // slot 1's number
  kSlotNumber2,              // slot 2's number
  kSlotNumber3,              // slot 3's number
  kSlotNumber4,              // slot 4's number
  kSlotNumber5,              // slot 5's number
  kCreatePatchButton = 131,  // Create patch
  kApplyButton,              // Apply
  kOpenButton,               // Open
  kAboutButton,              // About
  kMbmIconsBox = 141,        // the icon option: icons from mediabar.mbm
  kCaptionsOffBox,           // the label option: captions off
  kOptionsBevel = 151,       // the rule above the option boxes
  kButtonsBevel,             // the rule left of the buttons
};

// The window menu's item that puts the library's backup back. Its low four bits are clear: the
// system uses them in WM_SYSCOMMAND.
constexpr UINT kRestoreItem = 0x0100;

// The window's layout as designed, at 96 dpi, in keyboard focus order, with the captions of
// `texts`.
std::vector<ControlSpec> MainWindowControls(const WindowTexts& texts);

class MainWindow : public Form {
 public:
  // Creates the window (hidden) and runs its start-up sequence.
  explicit MainWindow(ProgramEnvironment environment);
  ~MainWindow() override;

  // The About window, made the first time it is needed rather than at start-up.
  AboutWindow& About();

  // The language the window speaks, chosen at start-up; its message boxes, its error handler and
  // the About window speak it too.
  WindowLanguage Language() const { return language_; }

  // The library most recently loaded (an absolute path); set only by a load that succeeds.
  const FilePath& WorkingFile() const { return working_file_; }

  // The five slots' controls, slot 1 first.
  std::array<TLabel, kSlotCount> slot_numbers{{{*this, kSlotNumber1},
                                               {*this, kSlotNumber2},
                                               {*this, kSlotNumber3},
                                               {*this, kSlotNumber4},
                                               {*this, kSlotNumber5}}};
  std::array<TEdit, kSlotCount> uid_fields{{{*this, kUidField1},
                                            {*this, kUidField2},
                                            {*this, kUidField3},
                                            {*this, kUidField4},
                                            {*this, kUidField5}}};
  std::array<TComboBox, kSlotCount> pickers{{{*this, kPicker1},
                                             {*this, kPicker2},
                                             {*this, kPicker3},
                                             {*this, kPicker4},
                                             {*this, kPicker5}}};
  TButton open_button{*this, kOpenButton};
  TButton create_patch_button{*this, kCreatePatchButton};
  TButton apply_button{*this, kApplyButton};
  TButton about_button{*this, kAboutButton};
  TCheckBox mbm_icons_box{*this, kMbmIconsBox};
  TCheckBox captions_off_box{*this, kCaptionsOffBox};
  TOpenDialog open_dialog;
  // The hidden UID list, parallel to the pickers' items, upper case; read with the catalogue.
  TStringList catalogue_uids;
  TStringList script_lines;  // the lines of the last patch script

  // How a load shows the library: as Open does, ticking the options it holds and keeping the
  // pickers' choices where the catalogue has no name; or as the file holds it, every box and
  // picker, as restoring the backup shows it.
  enum class LoadView { kKeepEarlierChoices, kAsTheFileHolds };
  // Makes `path` the working file if it names a library, and shows what it holds and, in the
  // caption, which file it is.
  void OpenLibrary(const std::wstring& path, LoadView view = LoadView::kKeepEarlierChoices);

  // The start-up sequence: Apply off, the stored width, then the library named on the command
  // line, if any. The catalogue waits until a picker or a load needs it.
  void FormCreate();
  // Writes the window's width, as restored and at 96 dpi, into cfg.ini.
  void FormClose();
  void CreatePatchClick();
  void ApplyClick();
  void OpenClick();
  void AboutClick();
  // The window menu's restore item: after a question, the library as its backup holds it, shown.
  void RestoreClick();
  // A catalogue entry chosen in the picker of `slot` (0 for slot 1): its UID goes into that slot.
  void PickerChange(std::size_t slot);
  // A character typed into a UID field; set to 0 when the field does not take it.
  void UidKeyPress(wchar_t& key);
  // Files dropped on the window, in turn: a library is loaded, any other file refused.
  void WMDropFiles(HDROP drop);

 private:
  MainWindow(ProgramEnvironment&& environment, WindowLanguage language);

  void OnCommand(int id, int notification) override;
  void OnEditChar(int id, wchar_t& key) override;
  void OnDropFiles(HDROP drop) override { WMDropFiles(drop); }
  void OnClose() override { FormClose(); }
  void OnMinMaxInfo(MINMAXINFO& info) override;
  void OnResized() override { ShowWorkingFileInCaption(); }
  void OnSystemMenuOpening() override;
  void OnSystemMenuCommand(UINT id) override;
  bool IsMainWindow() const override { return true; }

  slotwright::SlotTexts SlotTexts() const;
  // The refusal's error box, then, for an incomplete UID, the first field that is not complete,
  // its text selected.
  void ShowRefusal(const Refusal& refusal);
  // Once a library is loaded, the caption names it and as much of its folder as the title bar
  // shows at the window's present width.
  void ShowWorkingFileInCaption();
  // The outer width in pixels for a width stored at 96 dpi, kept between the least width and the
  // widest window the screen allows.
  int OuterWidthFor(int width_at_96_dpi) const;
  // Whether a library is loaded and what has its backup's name is a copy of it as it is now.
  bool BackupRestorable() const noexcept;
  // The file `name` in the program's folder.
  FilePath BesideProgram(std::string_view name) const;
  // Reads list.ini into the catalogue, the first time a picker or a load needs it: a thousand
  // entries read and put into five lists before the window shows would slow its start by a tenth.
  void ReadCatalogue();
  // Puts the catalogue's names into the picker of `slot`, once: when it is first used (it gets
  // the focus, its list opens) or is to show a choice.
  void FillPicker(std::size_t slot);

  ProgramEnvironment environment_;
  WindowLanguage language_;
  FilePath working_file_;
  bool catalogue_read_ = false;
  std::vector<std::wstring> catalogue_names_;  // the pickers' items
  std::unique_ptr<AboutWindow> about_;
};

}  // namespace slotwright::ui

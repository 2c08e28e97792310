// The main window: five slots (number, UID field, catalogue picker), two option boxes and four
// buttons; it holds all editing state.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_path.h"
#include "core/file_system.h"
#include "core/slot_texts.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/open_dialog.h"

namespace slotwright::ui {

class TForm2;

// The working file: the library most recently loaded; set only by a load that succeeds.
extern FilePath TargetPath;

// What the main window needs of the world around it.
struct ProgramEnvironment {
  FilePath folder;                      // holds list.ini, cfg.ini and the patch script
  std::vector<std::wstring> arguments;  // the command line, the program's own path first
  FileSystem* files = &SystemFileSystem();
};

// Control ids of the main window. The fields, pickers and numbers of the five slots each take a
// run of kSlotCount ids in slot order, so that one handler finds the slot from the id.
enum TForm1Control : int {
  kEdit1 = 101,      // slot 1's UID field
  kEdit2,            // slot 2's UID field
  kEdit3,            // slot 3's UID field
  kEdit4,            // slot 4's UID field
  kEdit5,            // slot 5's UID field
  kComboBox1 = 111,  // slot 1's catalogue picker
  kComboBox2,        // slot 2's catalogue picker
  kComboBox3,        // slot 3's catalogue picker
  kComboBox4,        // slot 4's catalogue picker
  kComboBox5,        // slot 5's catalogue picker
  kLabel1 = 121,     // slot 1's number
  kLabel2,           // slot 2's number
  kLabel3,           // slot 3's number
  kLabel4,           // slot 4's number
  kLabel5,           // slot 5's number
  kButton1 = 131,    // Create patch
  kButton2,          // Apply
  kButton3,          // Open
  kButton4,          // About
  kCheckBox1 = 141,  // the icon option: icons from mediabar.mbm
  kCheckBox2,        // the label option: captions off
  kBevel1 = 151,     // the rule above the option boxes
  kBevel2,           // the rule left of the buttons
};

// The window's layout as designed, at 96 dpi, in keyboard focus order.
const std::vector<ControlSpec>& TForm1Controls();

class TForm1 : public Form {
 public:
  // Creates the window (hidden) and runs its start-up sequence.
  explicit TForm1(ProgramEnvironment environment);
  ~TForm1() override;

  // The About window, made the first time it is needed rather than at start-up.
  TForm2& AboutWindow();

  TEdit Edit1{*this, kEdit1};
  TEdit Edit2{*this, kEdit2};
  TButton Button2{*this, kButton2};
  TOpenDialog OpenDialog1;
  TButton Button3{*this, kButton3};
  TEdit Edit3{*this, kEdit3};
  TEdit Edit4{*this, kEdit4};
  TEdit Edit5{*this, kEdit5};
  TLabel Label1{*this, kLabel1};
  TLabel Label2{*this, kLabel2};
  TLabel Label3{*this, kLabel3};
  TLabel Label4{*this, kLabel4};
  TLabel Label5{*this, kLabel5};
  TComboBox ComboBox1{*this, kComboBox1};
  TStringList Memo1;  // the hidden UID list, parallel to the pickers' items, upper case
  TComboBox ComboBox2{*this, kComboBox2};
  TComboBox ComboBox3{*this, kComboBox3};
  TComboBox ComboBox4{*this, kComboBox4};
  TComboBox ComboBox5{*this, kComboBox5};
  TStringList Memo2;  // the lines of the last patch script
  TButton Button1{*this, kButton1};
  TCheckBox CheckBox1{*this, kCheckBox1};
  TCheckBox CheckBox2{*this, kCheckBox2};
  TButton Button4{*this, kButton4};

  // Makes `NameF` the working file if it is a library, and shows what it holds.
  void LoadMediabar(const std::wstring& NameF);

  void FormCreate();
  void FormClose();
  void Button1Click();  // Create patch
  void Button2Click();  // Apply
  void Button3Click();  // Open
  void Button4Click();  // About
  // A catalogue entry chosen in slot 1's picker; and so on for slots 2 to 5.
  void ComboBox1Change();
  void ComboBox2Change();
  void ComboBox3Change();
  void ComboBox4Change();
  void ComboBox5Change();
  // A character typed into slot 1's UID field; and so on for slots 2 to 5.
  void Edit1KeyPress(wchar_t& Key);
  void Edit2KeyPress(wchar_t& Key);
  void Edit3KeyPress(wchar_t& Key);
  void Edit4KeyPress(wchar_t& Key);
  void Edit5KeyPress(wchar_t& Key);
  void WMDropFiles(HDROP drop);

 private:
  void OnCommand(int id, int notification) override;
  void OnEditChar(int id, wchar_t& key) override;
  void OnDropFiles(HDROP drop) override { WMDropFiles(drop); }
  void OnClose() override { FormClose(); }
  void OnMinMaxInfo(MINMAXINFO& info) override;
  bool IsMainWindow() const override { return true; }

  std::array<const TEdit*, kSlotCount> Edits() const;
  std::array<const TComboBox*, kSlotCount> Pickers() const;
  slotwright::SlotTexts SlotTexts() const;
  void PickerChange(int slot);
  // The incomplete-UID box, then the first field that is not complete, its text selected.
  void ShowIncompleteUid();
  void KeyFilter(wchar_t& key);
  // The outer width in pixels for a width stored at 96 dpi, kept between the least width and the
  // widest window the screen allows.
  int OuterWidthFor(int width_at_96_dpi) const;
  // The file `name` in the program's folder.
  FilePath BesideProgram(std::string_view name) const;

  ProgramEnvironment environment_;
  std::unique_ptr<TForm2> about_;
};

}  // namespace slotwright::ui

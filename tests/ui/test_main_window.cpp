// The main window driven with real messages: start-up, layout, the three ways a library arrives,
// the key filter, loading, Apply, Create patch, the pickers, closing and About.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/layout.h"
#include "core/library_load.h"
#include "core/patch_script.h"
#include "core/word_access.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/window_driver.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace slotwright {
namespace {

using testing::FolderTimes;
using testing::ReadFile;
using testing::Scaled;
using testing::SnapshotOf;
using testing::TempFolder;
using testing::UnchangedLibrary;
using ui::MessageKind;

// The expected messages are spelled out here instead of being taken from the program, so a changed
// wording in the program makes the comparisons fail.
const std::wstring kWrongFile =
    L"Неверный файл. Убедитесь, что Вы открываете файл \"frMediaToolbar.dll\"";
// Shown for a file with fewer than MinimumLibrarySize() bytes, both when it is loaded and when
// Apply reads it again.
const std::wstring kTooShort = L"Неверный файл. Файл слишком короткий.";
// Shown by Apply and by Create patch when a UID does not have eight characters. The text is the
// same for a UID that is too long: a catalogue UID of nine characters also ends here.
const std::wstring kIncomplete = L"Один из UIDов введен не до конца";
const std::wstring kUnknownLayout =
    L"Этот файл не похож на знакомую версию frMediaToolbar.dll. Запись может его повредить. "
    L"Всё равно записать?";

// Keeps the program's folder and the phone's drive in two separate temporary folders. Messages go
// to messages_ and can be compared as a list; a test that needs the system's real box calls
// SetMessagePresenter(nullptr) after the fixture has been built.
class MainWindow : public ::testing::Test {
 protected:
  // TargetPath is a global that outlives the window which set it. Without clearing it, a test that
  // expects no working file could see the path left by the test before it.
  void SetUp() override { ui::TargetPath.clear(); }

  // Starts the window; `show` SW_SHOWNORMAL shows and activates it as the program's entry does.
  std::unique_ptr<ui::TForm1> Start(const std::wstring& argument = L"",
                                    int show = SW_SHOWNOACTIVATE) {
    // As in argv, the first entry is the program's name, and a library or folder given by the user
    // comes second. An empty argument adds no entry, which is how a start without a library is
    // made.
    std::vector<std::wstring> arguments = {L"slotwright.exe"};
    if (!argument.empty()) arguments.push_back(argument);
    // The first member of the environment is the folder where the window looks for list.ini and
    // cfg.ini and where Create patch leaves its script.
    auto form = std::make_unique<ui::TForm1>(ui::ProgramEnvironment{program_.path(), arguments});
    // The default, SW_SHOWNOACTIVATE, shows the window without activating it. Tests that ask about
    // focus or press keys pass SW_SHOWNORMAL, because the focus belongs to an active window.
    ShowWindow(form->Handle(), show);
    testing::PumpMessages();
    return form;
  }

  // A library copy at phone/sys/bin/frMediaToolbar.dll, as the phone's drive holds it.
  std::filesystem::path WriteLibrary(const Bytes& bytes = UnchangedLibrary()) {
    // create_directories accepts folders that already exist, so a test may call this again to
    // replace the library, as the loading test does to go from a changed library to an unchanged
    // one.
    std::filesystem::create_directories(phone_ / "sys" / "bin");
    return phone_folder_.Write("sys/bin/frMediaToolbar.dll", bytes);
  }

  // Call it before Start: the catalogue has already been read into the pickers when Start returns,
  // and a file written later would not be in them.
  void WriteCatalogue(const std::string& text) { program_.Write("list.ini", text); }

  // Joins the five slot texts, each followed by a space, so one comparison covers them all. An
  // empty window gives five spaces; slots of 1 to 5 digits give "1 12 123 1234 12345 ".
  std::wstring Slots(const ui::TForm1& form) {
    std::wstring slots;
    for (const ui::TEdit* edit : {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4, &form.Edit5})
      slots += edit->Text() + L" ";
    return slots;
  }

  // Types character by character, so the text passes the key filter and the limit of eight
  // characters. To put in text that the filter would drop, tests call SetText on the field
  // instead.
  void TypeUids(ui::TForm1& form, const std::array<std::wstring, 5>& uids) {
    const ui::TEdit* edits[] = {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4, &form.Edit5};
    for (int slot = 0; slot < 5; ++slot) {
      // Typing adds to what the field holds, so the UID of a loaded library has to go first;
      // otherwise a full field would take no more characters.
      edits[slot]->SetText(L"");
      testing::TypeChars(edits[slot]->Handle(), uids[slot]);
    }
  }

  // Measures the whole window with its frame, in real pixels. This is the width that cfg.ini
  // stores, there converted to 96 dpi.
  int OuterWidth(const ui::TForm1& form) {
    RECT rect;
    GetWindowRect(form.Handle(), &rect);
    return rect.right - rect.left;
  }

  TempFolder program_;
  TempFolder phone_folder_;
  // Must stay below phone_folder_: members are initialised in the order of declaration, and this
  // one reads the path of that folder.
  std::filesystem::path phone_ = phone_folder_.path();
  // Collects messages across all windows a test opens. A test that loops over cases has to clear
  // it between them, or the messages of an earlier case are counted again.
  testing::MessageLog messages_;
};

TEST_F(MainWindow, StartsEmptyWithApplyDisabled) {
  auto form = Start();
  EXPECT_FALSE(form->Button2.Enabled());
  // Create patch needs no library, so its button is usable from the start, unlike Apply.
  EXPECT_TRUE(form->Button1.Enabled());
  EXPECT_FALSE(form->CheckBox1.Checked());
  EXPECT_FALSE(form->CheckBox2.Checked());
  EXPECT_EQ(Slots(*form), L"     ");
  EXPECT_EQ(form->ComboBox1.ItemCount(), 0);
  EXPECT_TRUE(messages_.shown().empty());
  EXPECT_EQ(testing::TextOf(form->Handle()), L"Slotwright 0.3");
  const LONG style = GetWindowLongW(form->Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  // The window can be made wider by its frame but not maximised.
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_THICKFRAME);
  // Offered the files dropped on it.
  EXPECT_TRUE(GetWindowLongW(form->Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

// The places as designed at 96 dpi, scaled to the system's DPI. A label takes the size of its
// text; a check box or button is wider where its caption needs it (the captions' own test).
TEST_F(MainWindow, ControlsSitWhereTheLayoutPutsThem) {
  auto form = Start();
  // The client area need not be exactly the designed 333 units wide, since the frame's thickness
  // depends on the system. The difference is carried into the expected places below, and may be
  // negative.
  RECT client;
  GetClientRect(form->Handle(), &client);
  // Right-anchored controls follow the right edge from where it was designed.
  const int widening = client.right - Scaled(333);
  for (const ui::ControlSpec& entry : ui::TForm1Controls()) {
    int left = Scaled(entry.left);
    int width = Scaled(entry.width);
    // A control anchored on both sides stretches, and one anchored on the right alone moves. The
    // conditional yields a reference, so the addition changes either width or left. With a
    // widening of 10, a stretched picker keeps its left edge and grows by 10, while a button keeps
    // its width and starts 10 further right.
    if (entry.anchors & ui::kAnchorRight)
      (entry.anchors & ui::kAnchorLeft ? width : left) += widening;
    // The form reports a bevel's place itself through BevelRect instead of through a control's
    // window, which is also why text and font are checked for the other kinds alone.
    const bool bevel = entry.kind == ui::ControlKind::kBevelTopLine ||
                       entry.kind == ui::ControlKind::kBevelLeftLine;
    const RECT rect =
        bevel ? form->BevelRect(entry.id) : testing::ClientRectOf(form->Item(entry.id));
    EXPECT_EQ(rect.left, left) << entry.id;
    EXPECT_EQ(rect.top, Scaled(entry.top)) << entry.id;
    // The caption's width depends on the font, so the designed width is a lower bound here and an
    // exact value for the other kinds except labels.
    if (entry.kind == ui::ControlKind::kCheckBox || entry.kind == ui::ControlKind::kButton) {
      EXPECT_GE(rect.right - rect.left, width) << entry.id;
    } else if (entry.kind != ui::ControlKind::kLabel) {
      EXPECT_EQ(rect.right - rect.left, width) << entry.id;
    }
    // A drop-down list's closed height comes from its font.
    if (entry.kind != ui::ControlKind::kComboList && entry.kind != ui::ControlKind::kLabel) {
      EXPECT_EQ(rect.bottom - rect.top, Scaled(entry.height)) << entry.id;
    }
    if (!bevel) {
      EXPECT_EQ(testing::TextOf(form->Item(entry.id)), entry.text) << entry.id;
      LOGFONTW font{};
      GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form->Item(entry.id), WM_GETFONT, 0, 0)),
                 sizeof(font), &font);
      // A negative lfHeight gives the height of the characters themselves; a positive one would
      // mean the height of the whole line cell.
      EXPECT_EQ(font.lfHeight, -Scaled(entry.font.pixel_height)) << entry.id;
      EXPECT_EQ(font.lfWeight, entry.font.bold ? FW_BOLD : FW_NORMAL) << entry.id;
      EXPECT_STREQ(font.lfFaceName, L"Tahoma") << entry.id;
    }
  }
}

TEST_F(MainWindow, WideningMovesTheButtonsAndWidensThePickersButNeverTheHeight) {
  auto form = Start();
  RECT before_window;
  GetWindowRect(form->Handle(), &before_window);
  const RECT picker = testing::ClientRectOf(form->ComboBox3.Handle());
  const RECT button = testing::ClientRectOf(form->Button1.Handle());
  const RECT edit = testing::ClientRectOf(form->Edit3.Handle());
  const RECT bevel = form->BevelRect(ui::kBevel1);
  // Asks for 100 real pixels more in width and for a height of 400. The width is granted, while
  // the window holds its height at the designed 229 units, as checked below.
  SetWindowPos(form->Handle(), nullptr, 0, 0, before_window.right - before_window.left + 100, 400,
               SWP_NOMOVE | SWP_NOZORDER);
  RECT after_window;
  GetWindowRect(form->Handle(), &after_window);
  EXPECT_EQ(after_window.bottom - after_window.top, Scaled(229));
  const RECT wider_picker = testing::ClientRectOf(form->ComboBox3.Handle());
  EXPECT_EQ(wider_picker.left, picker.left);
  // The left edge stays and the right edge moves, so the picker has grown by the full 100 pixels.
  // The button below has moved by the same amount, and the edit field has not moved.
  EXPECT_EQ(wider_picker.right, picker.right + 100);
  EXPECT_EQ(testing::ClientRectOf(form->Button1.Handle()).left, button.left + 100);
  EXPECT_EQ(testing::ClientRectOf(form->Edit3.Handle()).left, edit.left);
  EXPECT_EQ(form->BevelRect(ui::kBevel1).right, bevel.right + 100);
}

TEST_F(MainWindow, FocusMovesInTheDesignedOrder) {
  auto form = Start();
  const int order[] = {ui::kEdit1,     ui::kEdit2,     ui::kButton2,   ui::kButton3,
                       ui::kEdit3,     ui::kEdit4,     ui::kEdit5,     ui::kComboBox1,
                       ui::kComboBox2, ui::kComboBox3, ui::kComboBox4, ui::kComboBox5,
                       ui::kButton1,   ui::kCheckBox1, ui::kCheckBox2, ui::kButton4};
  // Apply is disabled at start and so skipped; enable it to see its place.
  form->Button2.SetEnabled(true);
  // Walks the tab order as the Tab key would, starting at the first UID field. GetNextDlgTabItem
  // passes over disabled and hidden controls.
  HWND control = form->Item(ui::kEdit1);
  for (int id : order) {
    EXPECT_EQ(GetDlgCtrlID(control), id);
    control = GetNextDlgTabItem(form->Handle(), control, FALSE);
  }
  // After the sixteen controls the walk is back at its start, which shows that no further tab stop
  // exists beyond those listed.
  EXPECT_EQ(GetDlgCtrlID(control), ui::kEdit1);
}

// Another program's window, to switch to and back as Alt+Tab does.
class OtherProgramWindow {
 public:
  // The window has no parent or owner, so it is a top-level window that can take the foreground
  // from the form. It belongs to the test's own thread, so the message pump of the test serves it
  // too.
  OtherProgramWindow()
      : hwnd_(CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                              0, 200, 100, nullptr, nullptr, nullptr, nullptr)) {}
  ~OtherProgramWindow() { DestroyWindow(hwnd_); }
  // A copy would destroy the same window handle a second time.
  OtherProgramWindow(const OtherProgramWindow&) = delete;
  OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;
  HWND Handle() const { return hwnd_; }

 private:
  HWND hwnd_;
};

// The About window is closed as soon as it shows; `shown` tells whether it did.
class AboutCloser {
 public:
  // Create it before the click or key press that opens the About window, because that call does
  // not return until the window has closed. The timer belongs to no window, so its callback runs
  // from whichever message loop the thread is in, here the loop of the About window.
  explicit AboutCloser(const ui::TForm2& about) {
    window_ = about.Handle();
    shown_ = false;
    // With no window given, SetTimer ignores the requested id and returns a new one. That returned
    // id is what KillTimer needs.
    timer_ = SetTimer(nullptr, 0, 20, CloseWhenShown);
  }
  // Stops the timer even when the window was not shown, so that no later tick closes an About
  // window which another test step opens.
  ~AboutCloser() { KillTimer(nullptr, timer_); }
  AboutCloser(const AboutCloser&) = delete;
  AboutCloser& operator=(const AboutCloser&) = delete;
  bool shown() const { return shown_; }

 private:
  // A named CALLBACK function: a lambda has the wrong calling convention on 32-bit Windows.
  static void CALLBACK CloseWhenShown(HWND, UINT, UINT_PTR, DWORD) {
    // Ticks that come before the window is visible do nothing, and the next one, about 20 ms
    // later, looks again.
    if (!IsWindowVisible(window_)) return;
    shown_ = true;
    // Posted and not sent, so the callback returns first and the window's own loop handles the
    // closing.
    PostMessageW(window_, WM_CLOSE, 0, 0);
  }

  // A timer callback is given no pointer to an object, so the window and the result are static.
  // For that reason no two closers may be alive at once; the constructor resets both values for
  // the next one.
  static inline HWND window_ = nullptr;
  static inline bool shown_ = false;
  UINT_PTR timer_ = 0;
};

TEST_F(MainWindow, TheFirstUidFieldHasTheFocusAtStart) {
  const std::filesystem::path library = WriteLibrary();
  ui::SetMessagePresenter(nullptr);  // the system's own box, for the start that shows one
  struct Case {
    const char* name;
    std::wstring argument;
    bool error_box;
  };
  const Case cases[] = {
      {"no library", L"", false},
      {"a library", library.wstring(), false},
      {"a file of another name", (phone_ / "notes.txt").wstring(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ui::TForm1> form;
    // WithSystemDialog runs the first function, hands a system dialog that appears meanwhile to
    // the second, and returns whether one appeared. Start blocks while an error box is open, so
    // the answer has to come from inside the call.
    const bool box =
        testing::WithSystemDialog([&] { form = Start(c.argument, SW_SHOWNORMAL); },
                                  [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(box, c.error_box);
    testing::PumpMessages();
    // In the third case the box had the focus during start-up, so this also shows that the focus
    // reaches the field after the box is gone.
    EXPECT_EQ(GetFocus(), form->Edit1.Handle());
  }
}

TEST_F(MainWindow, FocusComesBackToItsControlAfterAnotherWindowHadIt) {
  ui::SetMessagePresenter(nullptr);  // the system's own boxes
  struct Case {
    const char* name;
    int control;
    // Takes the focus away from the control and gives the window the foreground again. The loop
    // below then checks that the focus is back where it was.
    std::function<void(ui::TForm1&)> away_and_back;
  };
  const Case cases[] = {
      {"a message box", ui::kButton1,
       [](ui::TForm1& form) {
         // Complete UIDs: after "incomplete" the focus goes to the field instead.
         for (const ui::TEdit* edit :
              {&form.Edit1, &form.Edit2, &form.Edit3, &form.Edit4, &form.Edit5})
           edit->SetText(L"10000001");
         // The window has no library, but Create patch works without one: with five complete UIDs
         // it writes the script and shows its message, which is the box that takes the focus here.
         const bool shown = testing::WithSystemDialog(
             [&] { testing::Click(form.Button1.Handle()); },
             [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); });
         EXPECT_TRUE(shown);
       }},
      {"the About window", ui::kButton4,
       [](ui::TForm1& form) {
         // AboutWindow() makes the window if it does not exist yet, so the closer has a handle to
         // watch before the button is clicked.
         AboutCloser closer(form.AboutWindow());
         testing::Click(form.Button4.Handle());
         EXPECT_TRUE(closer.shown());
       }},
      {"another program", ui::kEdit4,
       [](ui::TForm1& form) {
         OtherProgramWindow other;
         SetForegroundWindow(other.Handle());
         testing::PumpMessages();
         EXPECT_EQ(GetForegroundWindow(), other.Handle());
         // Makes sure the focus really left the form. Otherwise the check after coming back would
         // pass without anything having been restored.
         EXPECT_FALSE(IsChild(form.Handle(), GetFocus()));
         SetForegroundWindow(form.Handle());
       }},
      {"minimised and restored", ui::kComboBox3,
       [](ui::TForm1& form) {
         ShowWindow(form.Handle(), SW_MINIMIZE);
         testing::PumpMessages();
         ShowWindow(form.Handle(), SW_RESTORE);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = Start(L"", SW_SHOWNORMAL);
    HWND control = form->Item(c.control);
    SetFocus(control);
    // Stops the test if the control did not take the focus, since the comparison after coming back
    // would then mean nothing.
    ASSERT_EQ(GetFocus(), control);
    c.away_and_back(*form);
    testing::PumpMessages();
    EXPECT_EQ(GetForegroundWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), control);
  }
}

TEST_F(MainWindow, EnterPressesTheFocusedButton) {
  const std::filesystem::path library = WriteLibrary();
  // Each case names what pressing Enter should bring about: messages, the system's open dialog or
  // the About window. The other results are checked as well, so a key press that reached the wrong
  // button is noticed.
  struct Case {
    const char* name;
    int button;
    std::vector<testing::ShownMessage> messages;
    bool open_dialog;
    bool about;
  };
  const Case cases[] = {
      {"Create patch", ui::kButton1, {{MessageKind::kError, kIncomplete}}, false, false},
      {"Apply", ui::kButton2, {{MessageKind::kInformation, L"Готово!"}}, false, false},
      {"Open", ui::kButton3, {}, true, false},
      {"About", ui::kButton4, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The library is loaded anew for each case. Apply writes back the UIDs it was loaded with, so
    // the file remains usable for the cases that follow.
    auto form = Start(library.wstring(), SW_SHOWNORMAL);
    // Create patch refuses an incomplete UID; Apply writes the library's own.
    if (c.button == ui::kButton1) form->Edit5.SetText(L"");
    messages_.clear();
    SetFocus(form->Item(c.button));
    // Set up for all four cases, although one of them opens the About window; in the others the
    // window stays hidden and shown() remains false.
    AboutCloser closer(form->AboutWindow());
    // The open dialog is cancelled, so that case loads nothing and shows no message. The About
    // window is not counted as a system dialog.
    const bool dialog = testing::WithSystemDialog(
        [&] { testing::PressKey(form->Handle(), VK_RETURN); },
        [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(messages_.shown(), c.messages);
    EXPECT_EQ(dialog, c.open_dialog);
    EXPECT_EQ(closer.shown(), c.about);
  }
}

TEST_F(MainWindow, EnterAndEscapeAreKeysForTheFilterAndNeverCloseTheWindow) {
  struct Case {
    int control;
    UINT key;
    unsigned beeps;  // a UID field's filter drops the character with a beep
  };
  const Case cases[] = {
      {ui::kEdit2, VK_RETURN, 1},     {ui::kEdit2, VK_ESCAPE, 1},
      {ui::kEdit5, VK_ESCAPE, 1},     {ui::kButton1, VK_ESCAPE, 0},
      {ui::kComboBox1, VK_ESCAPE, 0}, {ui::kCheckBox2, VK_ESCAPE, 0},
      {ui::kCheckBox2, VK_RETURN, 0},
  };
  auto form = Start(L"", SW_SHOWNORMAL);
  // Five texts of different lengths, so a character lost from or added to a field shows up in the
  // comparison at the end.
  TypeUids(*form, {L"1", L"12", L"123", L"1234", L"12345"});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "control " << c.control << ", key " << c.key);
    HWND control = form->Item(c.control);
    SetFocus(control);
    // The counter keeps running for the whole program, so a test compares the difference between
    // two readings and not the value itself.
    const unsigned beeps = ui::SystemBeepCount();
    testing::PressKey(form->Handle(), c.key);
    EXPECT_EQ(ui::SystemBeepCount() - beeps, c.beeps);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(GetFocus(), control);
  }
  EXPECT_EQ(Slots(*form), L"1 12 123 1234 12345 ");
  // Enter on a check box neither ticks it nor beeps.
  EXPECT_FALSE(form->CheckBox2.Checked());
  EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(MainWindow, WidthComesFromTheSettingsFile) {
  // The number may be hexadecimal: 0x200 is 512. Section and key are found in lower case too. Text
  // that is not a number, and a width below 349, both give the narrowest width, 349.
  const std::pair<const char*, int> cases[] = {
      {nullptr, 349},
      {"[Window]\r\nWidth=0x200\r\n", 512},
      {"[Window]\r\nWidth=abc\r\n", 349},
      {"[window]\r\nwidth=400\r\n", 400},
      {"[Window]\r\nWidth=100\r\n", 349},
  };
  for (const auto& [cfg, width] : cases) {
    // Removing a file that is not there is no error, so this also works for the first case, which
    // runs without a settings file.
    std::filesystem::remove(program_ / "cfg.ini");
    if (cfg) program_.Write("cfg.ini", std::string(cfg));
    auto form = Start();
    EXPECT_EQ(OuterWidth(*form), Scaled(width)) << (cfg ? cfg : "no cfg.ini");
  }
}

// cfg.ini holds the width at 96 dpi, whatever the scaling.
TEST_F(MainWindow, ClosingStoresTheRestoredWidth) {
  {
    // The inner block ends the first window's life before its settings file is read and a second
    // window is opened from it.
    auto form = Start();
    SetWindowPos(form->Handle(), nullptr, 0, 0, Scaled(420), Scaled(229),
                 SWP_NOMOVE | SWP_NOZORDER);
    // Closes from the minimised state on purpose. The rectangle of a minimised window is not its
    // normal size, so the stored width must come from the restored size.
    ShowWindow(form->Handle(), SW_MINIMIZE);
    // Sent and not posted, so the window is gone and cfg.ini written when the call returns.
    SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(form->Handle()));
  }
  const Bytes cfg = ReadFile(program_ / "cfg.ini");
  // At 150 % scaling the window was 630 pixels wide, yet the file holds 420. Storing 630 would
  // make the window grow by half at each new start.
  EXPECT_EQ(std::string(cfg.begin(), cfg.end()), "[Window]\r\nWidth=420\r\n");
  auto reopened = Start();
  EXPECT_EQ(OuterWidth(*reopened), Scaled(420));
}

TEST_F(MainWindow, ASettingsFileThatCannotBeWrittenIsReportedAndTheWindowStillCloses) {
  // A folder with the name of the settings file makes writing fail without depending on file
  // permissions.
  std::filesystem::create_directories(program_ / "cfg.ini");
  auto form = Start();
  SendMessageW(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(form->Handle()));
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].kind, MessageKind::kError);
  EXPECT_EQ(messages_.shown()[0].text, L"Unable to write to " + (program_ / "cfg.ini").wstring());
}

// An argument that ends in a separator names the phone's drive, and the library is then looked for
// in sys/bin below it. Naming the bin folder itself is refused. The last argument is refused for
// its letter case, with the message for a wrong name and not the one for a file that cannot be
// opened.
TEST_F(MainWindow, CommandLineTargets) {
  const std::filesystem::path library = WriteLibrary();
  struct Case {
    std::wstring argument;
    bool loads;
    std::wstring message;
  };
  const Case cases[] = {
      {phone_.wstring() + L"/", true, L""},
      {phone_.wstring() + L"/\\", true, L""},
      {library.wstring(), true, L""},
      {(phone_ / "sys" / "bin").wstring() + L"\\", false, kWrongFile},
      {(phone_ / "sys" / "bin" / "frmediatoolbar.dll").wstring(), false, kWrongFile},
  };
  for (const Case& c : cases) {
    // The global path and the messages outlast the window of the previous case, so both are reset
    // before the next start.
    ui::TargetPath.clear();
    messages_.clear();
    auto form = Start(c.argument);
    EXPECT_EQ(form->Button2.Enabled(), c.loads) << c.argument;
    if (c.loads) {
      EXPECT_EQ(form->Edit1.Text(), L"102072C3");
      // Compares the files themselves and not the spelling, because the arguments mix forward and
      // backward slashes.
      EXPECT_TRUE(std::filesystem::equivalent(ui::TargetPath, library)) << c.argument;
      EXPECT_TRUE(messages_.shown().empty()) << c.argument;
    } else {
      ASSERT_EQ(messages_.shown().size(), 1u) << c.argument;
      EXPECT_EQ(messages_.shown()[0].text, c.message);
    }
  }
}

TEST_F(MainWindow, ACommandLineLibraryThatCannotBeOpenedShowsTheSystemsReason) {
  const std::wstring missing = (phone_ / "gone" / "frMediaToolbar.dll").wstring();
  auto form = Start(missing);
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].kind, MessageKind::kError);
  // Only the beginning is compared exactly. The system's reason follows it, and its wording
  // depends on the system, so the next check asks merely that some text is there.
  const std::wstring prefix = L"Cannot open file \"" + missing + L"\". ";
  EXPECT_EQ(messages_.shown()[0].text.substr(0, prefix.size()), prefix);
  EXPECT_GT(messages_.shown()[0].text.size(), prefix.size());
  EXPECT_FALSE(form->Button2.Enabled());
  // The path becomes the working file after a successful load, so a failed first load leaves none.
  EXPECT_TRUE(ui::TargetPath.empty());
}

TEST_F(MainWindow, DroppedFilesAreCheckedByTheirWholeName) {
  const std::filesystem::path library = WriteLibrary();
  // Both files hold a good library, so their names are the only ground for refusing them.
  const std::filesystem::path lower = phone_folder_.Write("frmediatoolbar.dll", UnchangedLibrary());
  // The wanted name is the end of this one. A check that looked at the last characters of the path
  // would let it through.
  const std::filesystem::path longer =
      phone_folder_.Write("xfrMediaToolbar.dll", UnchangedLibrary());
  auto form = Start();
  // Two files dropped together give two messages: the first refusal does not stop the second file
  // from being checked.
  testing::DropFiles(form->Handle(), {lower.wstring(), longer.wstring()});
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kError, kWrongFile},
                                                {MessageKind::kError, kWrongFile}}));
  EXPECT_FALSE(form->Button2.Enabled());

  messages_.clear();
  // The refused file comes first and the library second, which shows that the good file is loaded
  // after a bad one. The text file does not even exist; its name is enough to refuse it.
  testing::DropFiles(form->Handle(), {(phone_ / "notes.txt").wstring(), library.wstring()});
  EXPECT_EQ(messages_.shown().size(), 1u);
  EXPECT_TRUE(form->Button2.Enabled());
  EXPECT_EQ(form->Edit1.Text(), L"102072C3");
}

TEST_F(MainWindow, ADroppedPathLongerThan256CharactersIsReadWhole) {
  // Adds folders of 40 characters until the path has at least 300, which keeps each single name
  // well below the file system's own limit for names.
  std::filesystem::path deep = phone_;
  while (deep.wstring().size() < 300) deep /= std::wstring(40, L'd');
  std::filesystem::create_directories(deep);
  const std::filesystem::path library = deep / "frMediaToolbar.dll";
  std::filesystem::copy_file(WriteLibrary(), library);
  ASSERT_GT(library.wstring().size(), 256u);
  auto form = Start();
  testing::DropFiles(form->Handle(), {library.wstring()});
  EXPECT_TRUE(messages_.shown().empty());
  EXPECT_TRUE(form->Button2.Enabled());
  // A cut path would already have failed to open; this checks that the stored path, the one Apply
  // writes to, is complete as well.
  EXPECT_EQ(ui::TargetPath, library);
}

TEST_F(MainWindow, TheOpenDialogLoadsTheChosenFileAndCancelChangesNothing) {
  const std::filesystem::path library = WriteLibrary();
  auto form = Start();
  // The dialog runs its own message loop inside the click, so the answer comes from the second
  // function and the click returns after the dialog has closed.
  const bool cancelled =
      testing::WithSystemDialog([&] { testing::Click(form->Button3.Handle()); },
                                [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(form->Button2.Enabled());
  EXPECT_TRUE(messages_.shown().empty());

  const bool chosen = testing::WithSystemDialog(
      [&] { testing::Click(form->Button3.Handle()); },
      [&](HWND dialog) {
        // The file-name field is a combo box (cmb13) in the newer dialog, an edit (edt1) in the
        // old.
        HWND name = GetDlgItem(dialog, 0x47C);
        if (!name) name = GetDlgItem(dialog, 0x480);
        // The name is typed into the dialog as a full path with backslashes, so the folder the
        // dialog opens in does not matter.
        SetWindowTextW(name, std::filesystem::path(library).make_preferred().wstring().c_str());
        // Posted, so this function returns before the dialog starts to close. The parameters are
        // those a real click on the button would carry.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
      });
  EXPECT_TRUE(chosen);
  EXPECT_TRUE(messages_.shown().empty());
  EXPECT_TRUE(form->Button2.Enabled());
  EXPECT_EQ(form->Edit1.Text(), L"102072C3");
}

// A refused character beeps, while a ninth hex digit is dropped in silence, because the length
// limit and not the filter stops it. Backspace passes: "12", backspace and "3" give "13". The
// letters keep the case in which they were typed.
TEST_F(MainWindow, TheKeyFilterTakesHexDigitsAndBackspaceOnly) {
  struct Case {
    std::wstring typed;
    std::wstring text;
    unsigned beeps;
  };
  const Case cases[] = {
      {L"0123abcdef", L"0123abcd", 0},  // the ninth character and on do not fit
      {L"ABCDEF", L"ABCDEF", 0},
      {L"12\b3", L"13", 0},
      {L"g", L"", 1},
      {L" ", L"", 1},
      {L"\x16", L"", 1},  // Ctrl+V
      {L"\x01\x03\x18\x1A", L"", 4},
      {L"-+$xG\x0D", L"", 6},
      {L"\x0410", L"", 1},  // Cyrillic А, not the Latin letter
  };
  auto form = Start();
  for (const Case& c : cases) {
    // SetText does not go through the filter, so emptying the field causes no beep and each case
    // starts alike.
    form->Edit4.SetText(L"");
    const unsigned beeps = ui::SystemBeepCount();
    testing::TypeChars(form->Edit4.Handle(), c.typed);
    EXPECT_EQ(form->Edit4.Text(), c.text);
    EXPECT_EQ(ui::SystemBeepCount() - beeps, c.beeps);
  }
}

TEST_F(MainWindow, PasteIsNotFilteredButStillLimitedTo8Characters) {
  auto form = Start();
  form->Edit2.SetText(L"");
  ASSERT_TRUE(OpenClipboard(form->Handle()));
  // Emptying makes the form, which opened the clipboard, its owner, as is required before data can
  // be placed there.
  EmptyClipboard();
  const std::wstring text = L"xyz123456789";
  // The clipboard takes memory allocated as moveable. One more character is reserved for the
  // ending zero, which CF_UNICODETEXT needs.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  // copy() writes the characters without an ending zero, so the next statement locks the memory
  // again and adds it.
  text.copy(static_cast<wchar_t*>(GlobalLock(memory)), text.size());
  static_cast<wchar_t*>(GlobalLock(memory))[text.size()] = 0;
  // The memory was locked twice above, so it has to be unlocked twice before it is handed over.
  GlobalUnlock(memory);
  GlobalUnlock(memory);
  // After a successful call the memory belongs to the system, so it must not be freed here.
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  // WM_PASTE brings in the text without a character message for each letter, so the filter does
  // not see "xyz". Of the twelve characters the first eight stay.
  SendMessageW(form->Edit2.Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(form->Edit2.Text(), L"xyz12345");
}

TEST_F(MainWindow, LoadingShowsTheSlotsTicksRecognisedOptionsAndSelectsCatalogueEntries) {
  WriteCatalogue(
      "[1]\nName=Music\nUID=102072c3\n[2]\nName=Radio\nUID=2000BB53\n"
      "[3]\nName=Music again\nUID=102072C3\n[4]\nName=Zero\nUID=0000000B\n");
  Bytes changed = UnchangedLibrary();
  // Slot 5 gets a small number, which the window shows as "B" without leading zeros. The
  // catalogue's entry for it is written "0000000B", so the two texts do not match.
  StoreWordLE(changed, FirstTableOffset(5), 0xB);
  StoreWordLE(changed, kLabelWordOffset, kCaptionsOffValue);
  // Writes the second set of icon words at the rows by which the icon variant is recognised; the
  // other rows of the block can stay as they are.
  for (std::size_t row : kIconSignatureRows)
    StoreWordLE(changed, kIconBlock[row].offset, kIconBlock[row].mbm_icons);
  const std::filesystem::path library = WriteLibrary(changed);

  auto form = Start();
  // Memo1 holds one UID for each catalogue entry, in the order of the pickers and in capitals:
  // "102072c3" from the file has become "102072C3", so it can equal the text of a slot.
  ASSERT_EQ(form->Memo1, (ui::TStringList{"102072C3", "2000BB53", "102072C3", "0000000B"}));
  // Selects an entry before loading, to tell a selection that was left alone from one that was
  // cleared.
  form->ComboBox5.SetItemIndex(1);
  testing::DropFiles(form->Handle(), {library.wstring()});
  EXPECT_EQ(Slots(*form), L"102072C3 101F8599 2000BB53 102750E2 B ");
  EXPECT_TRUE(form->CheckBox1.Checked());
  EXPECT_TRUE(form->CheckBox2.Checked());
  EXPECT_EQ(form->ComboBox1.ItemIndex(), 2);   // the later of two equal UIDs
  // No entry was selected here before the load, so a slot without a match simply stays at -1. The
  // fifth picker shows the other side: an earlier selection is kept.
  EXPECT_EQ(form->ComboBox2.ItemIndex(), -1);  // no entry
  EXPECT_EQ(form->ComboBox3.ItemIndex(), 1);
  EXPECT_EQ(form->ComboBox5.ItemIndex(), 1);  // "B" matches no line written with zeros: kept
  EXPECT_EQ(form->Edit5.Text(), L"B");        // a selection set by loading copies nothing
  EXPECT_TRUE(form->Button2.Enabled());

  // A library without either variant leaves both boxes ticked.
  testing::DropFiles(form->Handle(), {WriteLibrary().wstring()});
  // Both ticks come from the library loaded before. Loading ticks a box when it recognises the
  // variant, but a library without it does not clear the box.
  EXPECT_TRUE(form->CheckBox1.Checked());
  EXPECT_TRUE(form->CheckBox2.Checked());
  EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(MainWindow, ATooShortFileIsRefusedAndChangesNothing) {
  const Bytes full = UnchangedLibrary();
  // One byte less than the smallest accepted size, so the test sits right at the limit.
  const std::filesystem::path library =
      WriteLibrary(Bytes(full.begin(), full.begin() + MinimumLibrarySize() - 1));
  auto form = Start();
  testing::DropFiles(form->Handle(), {library.wstring()});
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kError, kTooShort}}));
  EXPECT_EQ(Slots(*form), L"     ");
  EXPECT_FALSE(form->Button2.Enabled());
  EXPECT_TRUE(ui::TargetPath.empty());
}

TEST_F(MainWindow, ApplyWritesTheLibraryOrRefusesWithoutTouchingIt) {
  const std::filesystem::path library = WriteLibrary();
  auto form = Start(library.wstring());
  // Read after the window has loaded the library, so the comparisons below are about what Apply
  // does to it.
  const Bytes unchanged = ReadFile(library);

  // The second UID has four characters while the others are complete. Apply must check the five
  // fields before it writes the first one, or the file would be left half changed.
  TypeUids(*form, {L"101F86E3", L"1020", L"2000fb1f", L"AB07AA97", L"0000000B"});
  testing::Click(form->Button2.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kError, kIncomplete}}));
  EXPECT_EQ(ReadFile(library), unchanged);

  // Text that reaches a field without the key filter fails the conversion.
  messages_.clear();
  // The text has eight characters, so it passes the check for completeness and fails later, when
  // it is converted to a number. The space is what the conversion refuses.
  form->Edit2.SetText(L"1020 A05");
  testing::Click(form->Button2.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{
                {MessageKind::kError, L"''$1020 A05'' is not a valid integer value"}}));
  EXPECT_EQ(ReadFile(library), unchanged);

  messages_.clear();
  form->Edit2.SetText(L"10208A05");
  // One box is ticked and the other left clear, so both options are seen in the result: mbm icons
  // are in and the captions are on.
  testing::Click(form->CheckBox1.Handle());
  testing::Click(form->Button2.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kInformation, L"Готово!"}}));
  const Bytes applied = ReadFile(library);
  // Typed as 2000fb1f in small letters, which gives the same number as capitals.
  EXPECT_EQ(LoadWordLE(applied, FirstTableOffset(3)), 0x2000FB1Fu);
  // The library holds the slots in two tables, and Apply has to fill both. This looks at the
  // second one, the check above at the first.
  EXPECT_EQ(LoadWordLE(applied, SecondTableOffset(2)), 0x10208A05u);
  EXPECT_EQ(LoadWordLE(applied, kLabelWordOffset), kCaptionsOnValue);
  EXPECT_TRUE(ReadLibraryState(applied).mbm_icons);
}

// An unchanged library with other code in its first icon-signature word, as another firmware's
// library would hold.
Bytes LibraryOfAnotherLayout() {
  Bytes bytes = UnchangedLibrary();
  // One changed word in the icon signature is enough to make the layout unknown, while the size
  // and the slot tables remain good. The library therefore still loads.
  StoreWordLE(bytes, 0xC38, 0x4770B510);
  return bytes;
}

TEST_F(MainWindow, ApplyAsksBeforeWritingIntoALibraryOfAnotherLayout) {
  const std::filesystem::path library = WriteLibrary(LibraryOfAnotherLayout());
  auto form = Start(library.wstring());
  ASSERT_TRUE(form->Button2.Enabled());  // loading is unchanged
  TypeUids(*form, {L"101F86E3", L"10208A05", L"2000FB1F", L"AB07AA97", L"0000000B"});
  // The question comes from Apply and not from loading: the library was loaded above with Apply
  // enabled.
  const testing::ShownMessage question{MessageKind::kWarningQuestion, kUnknownLayout};

  // No: nothing is written and nothing more is shown.
  testing::Click(form->Button2.Handle());
  // The message log answers a question with No unless a test tells it otherwise.
  EXPECT_EQ(messages_.shown(), std::vector<testing::ShownMessage>{question});
  EXPECT_EQ(ReadFile(library), LibraryOfAnotherLayout());

  // Yes: written, and the library now has the layout the program knows.
  messages_.clear();
  // From here on questions are answered with Yes until the test ends. The last part depends on the
  // question not being asked at all, not on its answer.
  messages_.AnswerQuestionsWith(true);
  testing::Click(form->Button2.Handle());
  EXPECT_EQ(messages_.shown(), (std::vector<testing::ShownMessage>{
                                   question, {MessageKind::kInformation, L"Готово!"}}));
  const Bytes written = ReadFile(library);
  EXPECT_EQ(LoadWordLE(written, FirstTableOffset(1)), 0x101F86E3u);
  // Apply has also replaced the foreign word with the one the program knows, and that is why the
  // next Apply asks nothing.
  EXPECT_EQ(LoadWordLE(written, 0xC38), 0xA80EEAE8u);

  // A known layout asks nothing.
  messages_.clear();
  testing::Click(form->Button2.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kInformation, L"Готово!"}}));
}

TEST_F(MainWindow, TheRealLayoutQuestionIsAWarningWhoseDefaultIsNo) {
  const std::filesystem::path library = WriteLibrary(LibraryOfAnotherLayout());
  auto form = Start(library.wstring());
  TypeUids(*form, {L"101F86E3", L"10208A05", L"2000FB1F", L"AB07AA97", L"0000000B"});
  // Called after the library has been loaded and the UIDs typed, so the question of Apply is the
  // one box this test has to answer.
  ui::SetMessagePresenter(nullptr);  // the system's own box this time
  std::wstring caption;
  std::wstring text;
  bool yes_and_no_only = false;
  int default_button = 0;
  int focused_button = 0;
  const bool shown = testing::WithSystemDialog(
      [&] { testing::Click(form->Button2.Handle()); },
      [&](HWND dialog) {
        caption = testing::TextOf(dialog);
        // 0xFFFF is the id of the text in a system message box.
        text = testing::TextOf(GetDlgItem(dialog, 0xFFFF));
        yes_and_no_only = GetDlgItem(dialog, IDYES) && GetDlgItem(dialog, IDNO) &&
                          !GetDlgItem(dialog, IDOK) && !GetDlgItem(dialog, IDCANCEL);
        for (const int id : {IDYES, IDNO}) {
          const HWND button = GetDlgItem(dialog, id);
          // The kind of a button is a number held in the low bits of its style and not a flag of
          // its own, so it has to be masked out before it is compared.
          if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            default_button = id;
          // GetFocus knows the focus of the calling thread alone. It works here because the
          // function runs on the thread that shows the box.
          if (GetFocus() == button) focused_button = id;
        }
        // Enter, through the box's own message loop.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
        PostMessageW(GetFocus(), WM_KEYUP, VK_RETURN, 0xC0000001);
      });
  EXPECT_TRUE(shown);
  EXPECT_EQ(caption, L"Warning");
  EXPECT_EQ(text, kUnknownLayout);
  EXPECT_TRUE(yes_and_no_only);
  EXPECT_EQ(default_button, IDNO);
  EXPECT_EQ(focused_button, IDNO);
  // Pressing Enter chose the default button, and the untouched file shows that this choice means
  // No all the way through Apply.
  EXPECT_EQ(ReadFile(library), LibraryOfAnotherLayout());
}

TEST_F(MainWindow, AFailedLoadKeepsThePreviousWorkingFile) {
  const std::filesystem::path library = WriteLibrary();
  auto form = Start(library.wstring());
  // The name is right but the folder does not exist, so the file passes the name check and fails
  // when it is opened.
  testing::DropFiles(form->Handle(), {(phone_ / "gone" / "frMediaToolbar.dll").wstring()});
  ASSERT_EQ(messages_.shown().size(), 1u);
  // The working file as the system resolved it when it was loaded.
  EXPECT_EQ(ui::TargetPath, std::filesystem::path(library).make_preferred());
  messages_.clear();
  TypeUids(*form, {L"11111111", L"22222222", L"33333333", L"44444444", L"55555555"});
  testing::Click(form->Button2.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kInformation, L"Готово!"}}));
  // Apply wrote to the library loaded first, which means that the failed load replaced neither the
  // path nor the state of the button.
  EXPECT_EQ(LoadWordLE(ReadFile(library), FirstTableOffset(1)), 0x11111111u);
}

// Two folders, each with a library, for the current folder to move between.
struct TwoFolders {
  TempFolder a;
  TempFolder b;
  // Declared after the folder it is written into, because members are initialised in order. Folder
  // b starts empty, since each test puts a file of a different name there.
  std::filesystem::path library_a = a.Write("frMediaToolbar.dll", UnchangedLibrary());
};

// The repeated digit tells the slots apart: 11111111 is for the first slot, 22222222 for the
// second.
const std::array<std::wstring, 5> kNewUids = {L"11111111", L"22222222", L"33333333", L"44444444",
                                              L"55555555"};

TEST_F(MainWindow, ARelativeCommandLineLibraryIsTheOneAppliedWhereverTheCurrentFolderMoves) {
  TwoFolders folders;
  const std::filesystem::path library_b = folders.b.Write("frMediaToolbar.dll", UnchangedLibrary());
  std::unique_ptr<ui::TForm1> form;
  {
    // The current folder is a only while this block runs. The relative name therefore points to a
    // library in a during loading and no longer does so when Apply is clicked.
    testing::CurrentFolderScope in_a(folders.a.path());
    form = Start(L"frMediaToolbar.dll");
  }
  EXPECT_TRUE(form->Button2.Enabled());
  // Loading has turned the relative name into a full path. Keeping "frMediaToolbar.dll" as given
  // would make Apply write into whatever folder is current by then.
  EXPECT_EQ(ui::TargetPath, folders.library_a);
  // Folder b holds a library of the same name, so a path resolved too late would still open and
  // would show up as a change to that file.
  testing::CurrentFolderScope in_b(folders.b.path());
  TypeUids(*form, kNewUids);
  testing::Click(form->Button2.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kInformation, L"Готово!"}}));
  EXPECT_EQ(LoadWordLE(ReadFile(folders.library_a), FirstTableOffset(1)), 0x11111111u);
  EXPECT_EQ(ReadFile(library_b), UnchangedLibrary());
}

// The open dialog moves the current folder while the user browses; a library refused by its name
// there must not become the one Apply writes.
TEST_F(MainWindow, ApplyAfterTheOpenDialogRefusedAFileWritesTheLibraryThatWasLoaded) {
  TwoFolders folders;
  // A good library under a name with the wrong letter case. The program must refuse it although
  // its contents could be loaded.
  const std::filesystem::path lower_b = folders.b.Write("frmediatoolbar.dll", UnchangedLibrary());
  testing::CurrentFolderScope in_a(folders.a.path());
  auto form = Start(L"frMediaToolbar.dll");
  ASSERT_TRUE(form->Button2.Enabled());

  const bool chosen = testing::WithSystemDialog(
      [&] { testing::Click(form->Button3.Handle()); },
      [&](HWND dialog) {
        // The file-name field is a combo box (cmb13) in the newer dialog, an edit (edt1) in the
        // old.
        HWND name = GetDlgItem(dialog, 0x47C);
        if (!name) name = GetDlgItem(dialog, 0x480);
        const LPARAM open = reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK));
        // Into folder B first, as the user browses; then B's file.
        SetWindowTextW(name, folders.b.path().wstring().c_str());
        // Sent, so the dialog has moved into folder b before the next name is put in. The last
        // press is posted, because it closes the dialog.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), open);
        SetWindowTextW(name, L"frmediatoolbar.dll");
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), open);
      });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kError, kWrongFile}}));
  // The dialog has moved the current folder, as it does when the user browses.
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), folders.b.path()));

  messages_.clear();
  TypeUids(*form, kNewUids);
  testing::Click(form->Button2.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kInformation, L"Готово!"}}));
  EXPECT_EQ(LoadWordLE(ReadFile(folders.library_a), FirstTableOffset(1)), 0x11111111u);
  // Nothing new has appeared in folder b, which would be the trace of a write under the relative
  // name.
  EXPECT_EQ(folders.b.Names(), std::vector<std::string>{"frmediatoolbar.dll"});
  EXPECT_EQ(ReadFile(lower_b), UnchangedLibrary());
}

TEST_F(MainWindow, CreatePatchWorksWithoutALibrary) {
  auto form = Start();
  ASSERT_FALSE(form->Button2.Enabled());
  const std::filesystem::path script = program_ / std::string(kPatchScriptFileName);

  // The fourth UID has seven characters and is the only incomplete one, so one short field is
  // enough to stop the script from being written.
  TypeUids(*form, {L"11111111", L"22222222", L"33333333", L"4444444", L"5555555a"});
  testing::Click(form->Button1.Handle());
  EXPECT_EQ(messages_.shown(),
            (std::vector<testing::ShownMessage>{{MessageKind::kError, kIncomplete}}));
  EXPECT_FALSE(std::filesystem::exists(script));

  messages_.clear();
  TypeUids(*form, {L"11111111", L"22222222", L"33333333", L"44444444", L"5555555a"});
  testing::Click(form->CheckBox2.Handle());
  testing::Click(form->Button1.Handle());
  EXPECT_EQ(
      messages_.shown(),
      (std::vector<testing::ShownMessage>{
          {MessageKind::kInformation, L"Готово! Созданный патч находится в папке с программой."}}));
  const Bytes bytes = ReadFile(script);
  const std::string text(bytes.begin(), bytes.end());
  // The expected text is built by the program's own script functions, so this checks what the
  // window passes to them: the UIDs as typed, with the small "a", and true for the ticked
  // CheckBox2.
  EXPECT_EQ(text, RenderScriptText(BuildPatchScriptLines(
                      {"11111111", "22222222", "33333333", "44444444", "5555555a"}, true)));
  EXPECT_EQ(form->Memo2.size(), 9u);
  // A fixed line, independent of those functions. Each UID is written with its lowest byte first,
  // so 5555555a becomes 5a555555. The slots come in the order 1, 5, 2, 4, 3.
  EXPECT_NE(text.find("111111115a555555222222224444444433333333\r\n"), std::string::npos);
}

TEST_F(MainWindow, ChoosingACatalogueEntryPutsItsUidIntoThatSlotOnly) {
  WriteCatalogue(
      "[1]\nName=Music\nUID=101f86e3\n[2]\nName=Long\nUID=101F86E3FF\n[3]\nName=No UID\n");
  auto form = Start();
  // Gives every slot its own digit, so a picker that wrote into a neighbouring slot would be
  // noticed.
  TypeUids(*form, {L"1", L"2", L"3", L"4", L"5"});
  testing::Choose(form->ComboBox3.Handle(), 0);
  EXPECT_EQ(Slots(*form), L"1 2 101F86E3 4 5 ");
  testing::Choose(form->ComboBox1.Handle(), 1);
  // The limit of eight characters holds for typing and pasting. Text set by the program goes in
  // whole, here with ten characters.
  EXPECT_EQ(form->Edit1.Text(), L"101F86E3FF");
  testing::Choose(form->ComboBox5.Handle(), 2);
  EXPECT_EQ(form->Edit5.Text(), L"UID");
  EXPECT_FALSE(form->CheckBox1.Checked());
}

// A named CALLBACK function: a lambda has the wrong calling convention on 32-bit Windows.
BOOL CALLBACK CountAboutWindow(HWND window, LPARAM count) {
  // The counter's address travels in the LPARAM. Returning TRUE continues the enumeration, so a
  // second window with the same title would be counted too.
  if (testing::TextOf(window) == L"О программе") ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// The windows of this thread with the About window's title.
int AboutWindowsOfThisThread() {
  int count = 0;
  // EnumThreadWindows also reports hidden windows, so an About window that has been made but not
  // yet shown is counted.
  EnumThreadWindows(GetCurrentThreadId(), CountAboutWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST_F(MainWindow, AboutBeepsAndShowsTheCreditsEachTime) {
  auto form = Start();
  // Made when first needed, not at start-up; one window, shown each time.
  EXPECT_EQ(AboutWindowsOfThisThread(), 0);
  // This first call makes the window. The form keeps it and hands out the same one later, as the
  // comparison of addresses in the loop checks.
  ui::TForm2& about = form->AboutWindow();
  EXPECT_EQ(AboutWindowsOfThisThread(), 1);
  EXPECT_EQ(testing::TextOf(about.Handle()), L"О программе");
  EXPECT_EQ(testing::TextOf(about.Label1.Handle()), L"Патчинг dll:");
  EXPECT_EQ(testing::TextOf(about.Label4.Handle()), L"brimfast");
  RECT client;
  GetClientRect(about.Handle(), &client);
  EXPECT_EQ(client.right, Scaled(214));
  EXPECT_EQ(client.bottom, Scaled(53));
  const LONG style = GetWindowLongW(about.Handle(), GWL_STYLE);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_TRUE(style & WS_SYSMENU);
  for (int time = 0; time < 2; ++time) {
    const unsigned beeps = ui::SystemBeepCount();
    // A new closer for each round, since its constructor resets the result; one left from the
    // first round would still report that the window was shown.
    AboutCloser closer(about);
    testing::Click(form->Button4.Handle());
    EXPECT_TRUE(closer.shown());
    EXPECT_FALSE(IsWindowVisible(about.Handle()));
    // The main window is disabled while a modal window is open. If it stayed disabled, the user
    // could no longer reach it.
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_EQ(ui::SystemBeepCount() - beeps, 1u);
    EXPECT_EQ(&form->AboutWindow(), &about);
  }
  EXPECT_EQ(AboutWindowsOfThisThread(), 1);
}

TEST_F(MainWindow, RealMessageBoxesCarryTheirKindAndText) {
  auto form = Start();
  // Moves the form to the corner of the screen, so a box centred on the form would be in another
  // place than one centred on the screen.
  SetWindowPos(form->Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ui::SetMessagePresenter(nullptr);  // the system's own box this time
  std::wstring caption;
  std::wstring text;
  RECT box{};
  // The five UIDs are empty, so Create patch answers with its error box.
  const bool shown = testing::WithSystemDialog([&] { testing::Click(form->Button1.Handle()); },
                                               [&](HWND dialog) {
                                                 caption = testing::TextOf(dialog);
                                                 text = testing::TextOf(GetDlgItem(dialog, 0xFFFF));
                                                 GetWindowRect(dialog, &box);
                                                 PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                                               });
  EXPECT_TRUE(shown);
  EXPECT_EQ(caption, L"Error");
  EXPECT_EQ(text, kIncomplete);
  // In the middle of the screen, wherever the main window is.
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The centre is halved in whole pixels on both sides, so a difference of one pixel is allowed.
  EXPECT_NEAR((box.left + box.right) / 2, (work.left + work.right) / 2, 1);
  EXPECT_NEAR((box.top + box.bottom) / 2, (work.top + work.bottom) / 2, 1);
}

// Bad input where the window takes it: dropped files, files that change after loading, UID
// texts, list.ini and cfg.ini. Each shows its message (or the sound result) and changes nothing.
TEST_F(MainWindow, BadInputShowsAClearMessageAndChangesNothing) {
  const std::filesystem::path library = phone_ / "sys" / "bin" / "frMediaToolbar.dll";
  const std::wstring cannot_open = L"Cannot open file \"" + library.wstring() + L"\". ";
  // Returns the first bytes of a good library. The size must not exceed that of the full library,
  // since the iterator is moved without a check.
  auto cut_library = [](std::size_t size) {
    const Bytes full = UnchangedLibrary();
    return Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
  };
  auto drop = [&](ui::TForm1& form) { testing::DropFiles(form.Handle(), {library.wstring()}); };
  auto apply = [](ui::TForm1& form) { testing::Click(form.Button2.Handle()); };
  // Puts the text into the third field and tries both buttons. Apply and Create patch are expected
  // to show the same message, and the loop at the end compares each message shown.
  auto set_uid = [](const std::wstring& text) {
    return [text](ui::TForm1& form) {
      form.Edit3.SetText(text);
      testing::Click(form.Button2.Handle());
      testing::Click(form.Button1.Handle());
    };
  };
  auto nothing = [](ui::TForm1&) {};

  // A case runs in this order: prepare, start the window, fault, act, check. The files are
  // recorded between fault and act, so the damage done by fault itself does not count as a change
  // made by the program.
  struct Case {
    std::string name;
    std::function<void()> prepare;  // files before the window starts
    bool start_with_library;        // the library is loaded from the command line
    std::function<void()> fault;    // what happens to the files after loading
    std::function<void(ui::TForm1&)> act;
    // The one message expected; one ending in "..." need only start as shown.
    std::wstring message;
    std::function<void(ui::TForm1&)> check;
    // Another message that is right too: Wine run as root opens a read-only file for writing,
    // and the replacement is refused instead.
    std::wstring alternative = L"";
  };
  std::vector<Case> cases;
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{kFirstSlotTable + 3},
                           MinimumLibrarySize() - 1}) {
    // From an empty file to one byte below the limit, with one size that ends inside the first
    // slot table. All of them are refused by size before any word is read from them.
    cases.push_back({"drop a library of " + std::to_string(size) + " bytes",
                     [&, size] { WriteLibrary(cut_library(size)); }, false, [] {}, drop, kTooShort,
                     [](ui::TForm1& form) { EXPECT_FALSE(form.Button2.Enabled()); }});
  }
  // The name is right, so the name check lets it pass, and opening it as a file is what fails.
  cases.push_back({"drop a folder named as the library",
                   [&] { std::filesystem::create_directories(library); }, false, [] {}, drop,
                   cannot_open + L"...",
                   [](ui::TForm1& form) { EXPECT_FALSE(form.Button2.Enabled()); }});
  cases.push_back({"drop a name differing in letter case",
                   [&] {
                     std::filesystem::create_directories(library.parent_path());
                     phone_folder_.Write("sys/bin/FRMEDIATOOLBAR.DLL", UnchangedLibrary());
                   },
                   false, [] {},
                   [&](ui::TForm1& form) {
                     testing::DropFiles(form.Handle(),
                                        {(library.parent_path() / "FRMEDIATOOLBAR.DLL").wstring()});
                   },
                   kWrongFile, [](ui::TForm1& form) { EXPECT_FALSE(form.Button2.Enabled()); }});
  // Apply opens the file again instead of relying on what was loaded, so it notices that the
  // library has become too short in the meantime.
  cases.push_back({"apply after the library shrank", [&] { WriteLibrary(); }, true,
                   [&] { std::filesystem::resize_file(library, MinimumLibrarySize() - 1); }, apply,
                   kTooShort, nothing});
  cases.push_back({"apply after the library was removed", [&] { WriteLibrary(); }, true,
                   [&] { std::filesystem::remove(library); }, apply, cannot_open + L"...",
                   nothing});
  cases.push_back({"apply after the library was replaced by a folder", [&] { WriteLibrary(); },
                   true,
                   [&] {
                     std::filesystem::remove(library);
                     std::filesystem::create_directory(library);
                   },
                   apply, cannot_open + L"...", nothing});
  // The attribute is set after loading, which needs reading alone. The end of the loop takes it
  // off again.
  cases.push_back({"apply to a read-only library", [&] { WriteLibrary(); }, true,
                   [&] { SetFileAttributesW(library.c_str(), FILE_ATTRIBUTE_READONLY); }, apply,
                   cannot_open + L"...", nothing,
                   L"Cannot write file \"" + library.wstring() + L"\". ..."});
  // A UID text that reaches a field without the key filter: Apply, then Create patch.
  for (const std::wstring& uid : {std::wstring(L"1020 A05"), std::wstring(L"+0208A05"),
                                  std::wstring(L"$0208A05"), std::wstring(L"0208\u0410A05"),
                                  std::wstring(L"\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17"
                                               L"\uFF18")}) {
    // Each of these texts is eight units long, so it passes the check for completeness and is
    // refused by the conversion. A sign, a second "$", a Cyrillic letter and full-width digits
    // must not be taken for hex digits.
    cases.push_back({"UID text of " + std::to_string(uid.size()) + " UTF-16 units",
                     [&] { WriteLibrary(); }, true, [] {}, set_uid(uid),
                     L"''$" + uid + L"'' is not a valid integer value", [uid](ui::TForm1&) {}});
  }
  // Widths the settings file may hold: the narrowest window, or the widest the system allows.
  for (const auto& [value, widest] :
       std::vector<std::pair<std::string, bool>>{{"", false},
                                                 {"-5", false},
                                                 {"0x", false},
                                                 {"99999999999", false},
                                                 {"0x7FFFFFFF", true}}) {
    // Text without digits, a negative number and one too big for the type all fall back to the
    // narrowest window. 0x7FFFFFFF is a valid number, so it is kept and then held to the widest
    // size the system allows.
    cases.push_back(
        {"width \"" + value + "\"",
         [&, value = value] { program_.Write("cfg.ini", "[Window]\r\nWidth=" + value); }, false,
         [] {}, nothing, L"",
         [&, widest = widest](ui::TForm1& form) {
           // On a screen whose widest window is narrower than 349 units, the smallest width wins,
           // hence the maximum of the two.
           EXPECT_EQ(OuterWidth(form),
                     widest ? std::max(Scaled(349), GetSystemMetrics(SM_CXMAXTRACK)) : Scaled(349));
         }});
  }
  // Catalogues: more sections than the pickers take, NUL bytes (a value ends at the first; "[2\0]"
  // names no number), UTF-16 without its mark (read as single-byte text), sections out of order,
  // a 1 MB line.
  static const char kWithNuls[] = "[1]\r\nName=A\0B\r\nUID=1\r\n[2\0]\r\nName=B\r\n";
  // Puts a zero byte after each character, which is how plain ASCII looks in little-endian UTF-16.
  auto Utf16WithoutMark = [](const std::string& ascii) {
    std::string text;
    for (char c : ascii) text += std::string{c, '\0'};
    return text;
  };
  std::string sections;
  // One section more than the pickers take; the expected count for this catalogue is 1000.
  for (int i = 1; i <= 1001; ++i)
    sections += "[" + std::to_string(i) + "]\r\nName=App\r\nUID=10000000\r\n";
  // Each text comes with the number of entries expected. Sections are looked up by number from 1
  // upward until one is missing: with 2, 1 and 4 in the file, the first two are found, 3 is not,
  // and 4 is left out. The array with zero bytes is passed with its length, since a plain string
  // would end at the first zero.
  const std::pair<std::string, int> catalogues[] = {
      {sections, 1000},
      {std::string(kWithNuls, sizeof kWithNuls - 1), 1},
      {Utf16WithoutMark("[1]\r\nName=One\r\nUID=101F86E3\r\n"), 0},
      {"[2]\r\nName=Two\r\n[1]\r\nName=One\r\n[4]\r\nName=Four\r\n", 2},
      {"[1]\r\nName=" + std::string(1 << 20, 'n') + "\r\nUID=1\r\n", 1},
  };
  for (const auto& [text, count] : catalogues) {
    cases.push_back({"list.ini of " + std::to_string(text.size()) + " bytes",
                     [&, text = text] { WriteCatalogue(text); }, false, [] {}, nothing, L"",
                     [count = count](ui::TForm1& form) {
                       // The first and the last picker are compared, as all of them are filled
                       // from the same catalogue.
                       EXPECT_EQ(form.ComboBox1.ItemCount(), count);
                       EXPECT_EQ(form.ComboBox5.ItemCount(), count);
                     }});
  }
  // A catalogue UID too long for a slot goes in whole; Apply then refuses it as incomplete.
  for (std::size_t length : {std::size_t{9}, std::size_t{3000}}) {
    cases.push_back(
        {"a catalogue UID of " + std::to_string(length) + " characters",
         [&, length] {
           WriteLibrary();
           WriteCatalogue("[1]\r\nName=Long\r\nUID=" + std::string(length, 'a') + "\r\n");
         },
         true, [] {},
         [](ui::TForm1& form) {
           testing::Choose(form.ComboBox2.Handle(), 0);
           testing::Click(form.Button2.Handle());
         },
         kIncomplete,
         [length](ui::TForm1& form) {
           // The field holds the UID in capitals. Nine characters arrive whole, while of 3000 the
           // first 2047 remain, the most that is read for a value.
           EXPECT_EQ(form.Edit2.Text(), std::wstring(std::min<std::size_t>(length, 2047), L'A'));
         }});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both folders are brought back to their starting state, so a file left by one case cannot
    // decide the next.
    std::filesystem::remove_all(phone_);
    std::filesystem::create_directories(phone_);
    std::filesystem::remove(program_ / "cfg.ini");
    std::filesystem::remove(program_ / "list.ini");
    ui::TargetPath.clear();
    c.prepare();
    auto form = Start(c.start_with_library ? library.wstring() : L"");
    // Drops what start-up may have shown, so the messages compared below come from the action
    // alone.
    messages_.clear();
    c.fault();
    // A folder's time changes with the temporary files made and removed in it; only files count.
    const auto phone_before = SnapshotOf(phone_, FolderTimes::kIgnored);
    const auto program_before = SnapshotOf(program_.path(), FolderTimes::kIgnored);

    c.act(*form);
    if (c.message.empty()) {
      EXPECT_TRUE(messages_.shown().empty());
    } else {
      ASSERT_FALSE(messages_.shown().empty());
      // A message ending in "..." need only start as given, followed by the system's reason.
      auto matches = [](const std::wstring& text, const std::wstring& expected) {
        const std::wstring ellipsis = L"...";
        // The length is tested first because, for a shorter text, the subtraction would wrap
        // around and compare() would throw.
        if (expected.size() < 3 || expected.compare(expected.size() - 3, 3, ellipsis) != 0)
          return text == expected;
        const std::wstring start = expected.substr(0, expected.size() - 3);
        // The message must be longer than its fixed beginning, so one that lacks the system's
        // reason does not match.
        return text.size() > start.size() && text.compare(0, start.size(), start) == 0;
      };
      // Each message shown has to match, not just the first; the UID cases show two, one for each
      // button.
      for (const testing::ShownMessage& shown : messages_.shown()) {
        EXPECT_EQ(shown.kind, MessageKind::kError);
        EXPECT_TRUE(matches(shown.text, c.message) ||
                    (!c.alternative.empty() && matches(shown.text, c.alternative)))
            << shown.text;
      }
    }
    c.check(*form);
    EXPECT_TRUE(SnapshotOf(phone_, FolderTimes::kIgnored) == phone_before);
    EXPECT_TRUE(SnapshotOf(program_.path(), FolderTimes::kIgnored) == program_before);
    // Takes off the read-only attribute, which would otherwise keep remove_all from deleting the
    // library in the next case. Where no library exists the call fails, and that is ignored.
    SetFileAttributesW(library.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// Pictures of both windows for people to look at, named by the scaling: main-window-150.png.
TEST_F(MainWindow, Screenshots) {
  WriteCatalogue(
      "[1]\nName=Музыка\nUID=102072C3\n[2]\nName=Галерея\nUID=101F8599\n[3]\nName=Интернет\n"
      "UID=10008D39\n");
  auto form = Start(WriteLibrary().wstring());
  // A separate About window owned by the main one. It can be shown beside it without the modal
  // loop that a click on the button would start.
  ui::TForm2 about(form->Handle());
  const char* graphics = std::getenv("SLOTWRIGHT_WINE_GRAPHICS");
  // Skipped where nothing is drawn, since a picture could not be taken there.
  if (graphics && std::string(graphics) == "null") GTEST_SKIP() << "no display to capture";
  // Turns the DPI into per cent: 144 dpi gives 144 * 100 / 96 = 150, the number in the file name.
  const std::string scaling = std::to_string(MulDiv(testing::SystemDpi(), 100, 96));
  for (const auto& [window, name] :
       {std::pair{form->Handle(), "main-window"}, std::pair{about.Handle(), "about-window"}}) {
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    UpdateWindow(window);
    // The window is brought to the front and painted before the picture is taken, so no other
    // window covers it and no part is still blank.
    testing::PumpMessages();
    EXPECT_TRUE(testing::SaveScreenshot(window, name + ("-" + scaling) + ".png")) << name;
  }
}

}  // namespace
}  // namespace slotwright

// The windows used from the keyboard: the focus order and where the focus goes at the start, after
// a refusal and after another window had it; Enter and Escape; the UID fields' key filter.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/library_fixture.h"
#include "tests/ui/main_window_fixture.h"
#include "tests/ui/window_driver.h"
#include "ui/about_window.h"
#include "ui/main_window.h"

namespace slotwright {
namespace {

using testing::AboutCloser;
using testing::MainWindow;
using testing::UnchangedLibrary;
using ui::MessageKind;

// Presses a key on whatever has the focus once `window` shows, as the keyboard would; a window
// that is still there some seconds later is closed so that the test fails rather than hangs.
class KeyWhenShown {
 public:
  KeyWhenShown(HWND window, UINT key) {
    window_ = window;
    key_ = key;
    pressed_ = false;
    focus_was_inside_ = false;
    ticks_after_ = 0;
    timer_ = SetTimer(nullptr, 0, 20, PressWhenShown);
  }
  ~KeyWhenShown() { KillTimer(nullptr, timer_); }
  KeyWhenShown(const KeyWhenShown&) = delete;
  KeyWhenShown& operator=(const KeyWhenShown&) = delete;
  bool pressed() const { return pressed_; }
  // Whether the window (or a control of it) had the focus when the key went down.
  bool focus_was_inside() const { return focus_was_inside_; }
  bool closed_by_key() const { return pressed_ && ticks_after_ <= kStuckTicks; }

 private:
  static constexpr int kStuckTicks = 150;

  // A named CALLBACK function: a lambda has the wrong calling convention on 32-bit Windows.
  static void CALLBACK PressWhenShown(HWND, UINT, UINT_PTR, DWORD) {
    if (!IsWindowVisible(window_)) return;
    if (pressed_) {
      if (++ticks_after_ > kStuckTicks) PostMessageW(window_, WM_CLOSE, 0, 0);
      return;
    }
    pressed_ = true;
    HWND focus = GetFocus();
    focus_was_inside_ = focus == window_ || IsChild(window_, focus);
    if (!focus) focus = window_;
    const LPARAM scan_code = static_cast<LPARAM>(MapVirtualKeyW(key_, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(focus, WM_KEYDOWN, key_, scan_code | 1);
    PostMessageW(focus, WM_KEYUP, key_, scan_code | 1 | (LPARAM{3} << 30));
  }

  static inline HWND window_ = nullptr;
  static inline UINT key_ = 0;
  static inline bool pressed_ = false;
  static inline bool focus_was_inside_ = false;
  static inline int ticks_after_ = 0;
  UINT_PTR timer_ = 0;
};

// After "Один из UIDов введен не до конца" the caret waits in the first UID field that is not 8
// characters long, its text selected, so that typing replaces it. Everything by keyboard, through
// the system's own box and the program's message loop.
TEST_F(MainWindow, AnIncompleteUidTakesTheFocusWhenTheBoxCloses) {
  const std::filesystem::path library = program_.Write("frMediaToolbar.dll", UnchangedLibrary());
  ui::SetMessagePresenter(nullptr);  // the system's own boxes
  struct Case {
    const char* name;
    int button;
    std::array<std::wstring, 5> uids;
    int focus;  // the control that has the focus once the box is closed
  };
  const Case cases[] = {
      {"Apply, slot 3 as loaded without its leading zeros",
       ui::kApplyButton,
       {L"102072C3", L"10207A89", L"72005C", L"101F4CCE", L""},
       ui::kUidField3},
      {"Create patch, slot 5 empty",
       ui::kCreatePatchButton,
       {L"102072C3", L"10207A89", L"100058C5", L"101F4CCE", L""},
       ui::kUidField5},
      {"Create patch, slots 1 and 4 short",
       ui::kCreatePatchButton,
       {L"1", L"10207A89", L"100058C5", L"101F", L"10008D39"},
       ui::kUidField1},
      {"Apply, slot 2 nine characters from the catalogue",
       ui::kApplyButton,
       {L"102072C3", L"10207A890", L"100058C5", L"101F4CCE", L"10008D39"},
       ui::kUidField2},
      {"Create patch, all complete: the focus stays on the button",
       ui::kCreatePatchButton,
       {L"102072C3", L"10207A89", L"100058C5", L"101F4CCE", L"10008D39"},
       ui::kCreatePatchButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = Start(library.wstring(), SW_SHOWNORMAL);
    SetUids(*form, c.uids);
    HWND button = form->Item(c.button);
    SetFocus(button);
    std::wstring box_text;
    const bool box = testing::WithSystemDialog(
        [&] { testing::PressKey(form->Handle(), VK_RETURN); },
        [&](HWND dialog) {
          box_text = testing::TextOf(GetDlgItem(dialog, 0xFFFF));
          // Enter on the box's OK button, which has the focus.
          PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
          PostMessageW(GetFocus(), WM_KEYUP, VK_RETURN, 1 | (LPARAM{3} << 30));
        });
    testing::PumpMessages();
    EXPECT_TRUE(box);
    if (c.focus == c.button) {
      EXPECT_NE(box_text, kIncomplete);
    } else {
      EXPECT_EQ(box_text, kIncomplete);
    }
    EXPECT_EQ(GetForegroundWindow(), form->Handle());
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus);
    if (c.focus != c.button) {
      DWORD start = 1, end = 0;
      SendMessageW(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
      EXPECT_EQ(start, 0u);
      EXPECT_EQ(end, testing::TextOf(GetFocus()).size());
    }
  }
}

// The About window closes with Escape and with Enter, as a dialog does, and the focus goes back
// to the About button it was opened from.
TEST_F(MainWindow, EscapeAndEnterCloseTheAboutWindow) {
  const std::pair<const char*, UINT> keys[] = {{"Escape", VK_ESCAPE}, {"Enter", VK_RETURN}};
  for (const auto& [name, key] : keys) {
    SCOPED_TRACE(name);
    auto form = Start(L"", SW_SHOWNORMAL);
    ui::AboutWindow& about = form->About();
    SetFocus(form->about_button.Handle());
    KeyWhenShown press(about.Handle(), key);
    testing::PressKey(form->Handle(), VK_SPACE);  // opens it
    testing::PumpMessages();
    EXPECT_TRUE(press.pressed());
    EXPECT_TRUE(press.focus_was_inside());
    EXPECT_TRUE(press.closed_by_key());
    EXPECT_FALSE(IsWindowVisible(about.Handle()));
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_EQ(GetForegroundWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), form->about_button.Handle());
  }
}

TEST_F(MainWindow, FocusMovesInTheDesignedOrder) {
  auto form = Start();
  const int order[] = {
      ui::kUidField1,         ui::kUidField2,   ui::kApplyButton,    ui::kOpenButton,
      ui::kUidField3,         ui::kUidField4,   ui::kUidField5,      ui::kPicker1,
      ui::kPicker2,           ui::kPicker3,     ui::kPicker4,        ui::kPicker5,
      ui::kCreatePatchButton, ui::kMbmIconsBox, ui::kCaptionsOffBox, ui::kAboutButton};
  // Apply is disabled at start and so skipped; enable it to see its place.
  form->apply_button.SetEnabled(true);
  HWND control = form->Item(ui::kUidField1);
  for (int id : order) {
    EXPECT_EQ(GetDlgCtrlID(control), id);
    control = GetNextDlgTabItem(form->Handle(), control, FALSE);
  }
  EXPECT_EQ(GetDlgCtrlID(control), ui::kUidField1);
}

// Another program's window, to switch to and back as Alt+Tab does.
class OtherProgramWindow {
 public:
  OtherProgramWindow()
      : hwnd_(CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                              0, 200, 100, nullptr, nullptr, nullptr, nullptr)) {}
  ~OtherProgramWindow() { DestroyWindow(hwnd_); }
  OtherProgramWindow(const OtherProgramWindow&) = delete;
  OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;
  HWND Handle() const { return hwnd_; }

 private:
  HWND hwnd_;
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
    std::unique_ptr<ui::MainWindow> form;
    const bool box =
        testing::WithSystemDialog([&] { form = Start(c.argument, SW_SHOWNORMAL); },
                                  [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(box, c.error_box);
    testing::PumpMessages();
    EXPECT_EQ(GetFocus(), form->uid_fields[0].Handle());
  }
}

TEST_F(MainWindow, FocusComesBackToItsControlAfterAnotherWindowHadIt) {
  ui::SetMessagePresenter(nullptr);  // the system's own boxes
  struct Case {
    const char* name;
    int control;
    std::function<void(ui::MainWindow&)> away_and_back;
  };
  const Case cases[] = {
      {"a message box", ui::kCreatePatchButton,
       [](ui::MainWindow& form) {
         // Complete UIDs: after "incomplete" the focus goes to the field instead.
         SetUids(form, {L"10000001", L"10000001", L"10000001", L"10000001", L"10000001"});
         const bool shown = testing::WithSystemDialog(
             [&] { testing::Click(form.create_patch_button.Handle()); },
             [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); });
         EXPECT_TRUE(shown);
       }},
      {"the About window", ui::kAboutButton,
       [](ui::MainWindow& form) {
         AboutCloser closer(form.About());
         testing::Click(form.about_button.Handle());
         EXPECT_TRUE(closer.shown());
       }},
      {"another program", ui::kUidField4,
       [](ui::MainWindow& form) {
         OtherProgramWindow other;
         SetForegroundWindow(other.Handle());
         testing::PumpMessages();
         EXPECT_EQ(GetForegroundWindow(), other.Handle());
         EXPECT_FALSE(IsChild(form.Handle(), GetFocus()));
         SetForegroundWindow(form.Handle());
       }},
      {"the window menu, opened by Alt+Space and closed", ui::kOpenButton,
       [](ui::MainWindow& form) {
         EXPECT_TRUE(testing::WithWindowMenu(form.Handle(), [](HMENU) {}));
       }},
      {"minimised and restored", ui::kPicker3,
       [](ui::MainWindow& form) {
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
    ASSERT_EQ(GetFocus(), control);
    c.away_and_back(*form);
    testing::PumpMessages();
    EXPECT_EQ(GetForegroundWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), control);
  }
}

// Where a field's first character stands, and the left edge of its text area.
int FirstCharacterLeft(HWND field) {
  return static_cast<short>(LOWORD(SendMessageW(field, EM_POSFROMCHAR, 0, 0)));
}
int TextAreaLeft(HWND field) {
  RECT area;
  SendMessageW(field, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  return area.left;
}

// A system that replaces the dialog font with a wider one scrolls the first of eight digits out of
// view while they are typed; once the focus has left the field, its text shows from the start.
TEST_F(MainWindow, AUidFieldTheFocusLeavesShowsItsFirstDigit) {
  struct Case {
    const char* name;
    // Takes the focus out of the field; another window it shows stays until the check is done.
    std::function<void(ui::MainWindow&, std::optional<OtherProgramWindow>&)> leave;
  };
  const Case cases[] = {
      {"Tab", [](ui::MainWindow& form, auto&) { testing::PressKey(form.Handle(), VK_TAB); }},
      {"a click on Open", [](ui::MainWindow& form, auto&) { SetFocus(form.open_button.Handle()); }},
      {"another program",
       [](ui::MainWindow&, std::optional<OtherProgramWindow>& other) {
         SetForegroundWindow(other.emplace().Handle());
         testing::PumpMessages();
       }},
  };
  const HFONT wide_font = CreateFontW(-testing::Scaled(20), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                      DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = Start(L"", SW_SHOWNORMAL);
    HWND field = form->uid_fields[1].Handle();
    SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(wide_font), TRUE);
    SetFocus(field);
    testing::TypeChars(field, L"1234ABCD");
    ASSERT_LT(FirstCharacterLeft(field), TextAreaLeft(field)) << "the font hides no digit";
    std::optional<OtherProgramWindow> other;
    c.leave(*form, other);
    ASSERT_NE(GetFocus(), field);
    EXPECT_EQ(FirstCharacterLeft(field), TextAreaLeft(field));
    EXPECT_EQ(form->uid_fields[1].Text(), L"1234ABCD");
  }
  DeleteObject(wide_font);
}

// The caret that left with the window comes back with it: what is typed next goes where typing
// stopped, not before the first digit the field shows again.
TEST_F(MainWindow, TypingGoesOnWhereItStoppedWhenTheWindowComesBack) {
  auto form = Start(L"", SW_SHOWNORMAL);
  HWND field = form->uid_fields[3].Handle();
  SetFocus(field);
  testing::TypeChars(field, L"1234");
  {
    OtherProgramWindow other;
    SetForegroundWindow(other.Handle());
    testing::PumpMessages();
    ASSERT_NE(GetFocus(), field);
    SetForegroundWindow(form->Handle());
    testing::PumpMessages();
  }
  ASSERT_EQ(GetFocus(), field);
  testing::TypeChars(field, L"AB");
  EXPECT_EQ(form->uid_fields[3].Text(), L"1234AB");
}

// Records the windows of this thread that are given the focus, while it lives.
class FocusLog {
 public:
  FocusLog() : hook_(SetWindowsHookExW(WH_CALLWNDPROC, Record, nullptr, GetCurrentThreadId())) {
    given_.clear();
  }
  ~FocusLog() { UnhookWindowsHookEx(hook_); }
  FocusLog(const FocusLog&) = delete;
  FocusLog& operator=(const FocusLog&) = delete;
  const std::vector<HWND>& given() const { return given_; }

 private:
  static LRESULT CALLBACK Record(int code, WPARAM wparam, LPARAM lparam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
    if (code == HC_ACTION && call->message == WM_SETFOCUS) given_.push_back(call->hwnd);
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }

  static inline std::vector<HWND> given_;
  HHOOK hook_;
};

// Windows gives a window that becomes active its focus back only through its WM_ACTIVATE. Wine
// also sends the window WM_SETFOCUS, which would hide a broken activation handler: here the focus
// must reach the control straight away, never passing through the window itself.
TEST_F(MainWindow, ActivationAloneGivesTheFocusBackToItsControl) {
  struct Case {
    const char* name;
    int focused;  // 0: no control has had the focus yet
    WORD activation;
    int expected;
  };
  const Case cases[] = {
      {"a UID field", ui::kUidField3, WA_ACTIVE, ui::kUidField3},
      {"a picker, activated by a click", ui::kPicker2, WA_CLICKACTIVE, ui::kPicker2},
      {"a button", ui::kAboutButton, WA_ACTIVE, ui::kAboutButton},
      {"no control yet", 0, WA_ACTIVE, ui::kUidField1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = Start();
    if (c.focused) {
      SetFocus(form->Item(c.focused));
      ASSERT_EQ(GetFocus(), form->Item(c.focused));
    }
    SetFocus(nullptr);
    ASSERT_EQ(GetFocus(), nullptr);
    FocusLog log;
    SendMessageW(form->Handle(), WM_ACTIVATE, MAKEWPARAM(c.activation, 0), 0);
    EXPECT_EQ(GetFocus(), form->Item(c.expected));
    EXPECT_EQ(log.given(), std::vector<HWND>{form->Item(c.expected)});
  }
}

TEST_F(MainWindow, EnterPressesTheFocusedButton) {
  const std::filesystem::path library = WriteLibrary();
  struct Case {
    const char* name;
    int button;
    std::vector<testing::ShownMessage> messages;
    bool open_dialog;
    bool about;
  };
  const Case cases[] = {
      {"Create patch", ui::kCreatePatchButton, {{MessageKind::kError, kIncomplete}}, false, false},
      {"Apply", ui::kApplyButton, {{MessageKind::kInformation, kDone}}, false, false},
      {"Open", ui::kOpenButton, {}, true, false},
      {"About", ui::kAboutButton, {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = Start(library.wstring(), SW_SHOWNORMAL);
    // Create patch refuses an incomplete UID; Apply writes the library's own.
    if (c.button == ui::kCreatePatchButton) form->uid_fields[4].SetText(L"");
    messages_.clear();
    SetFocus(form->Item(c.button));
    AboutCloser closer(form->About());
    testing::FileChoices choices({});  // the dialog, if it opens, is cancelled
    testing::PressKey(form->Handle(), VK_RETURN);
    EXPECT_EQ(messages_.shown(), c.messages);
    EXPECT_EQ(choices.asked().size(), c.open_dialog ? 1u : 0u);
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
      {ui::kUidField2, VK_RETURN, 1},      {ui::kUidField2, VK_ESCAPE, 1},
      {ui::kUidField5, VK_ESCAPE, 1},      {ui::kCreatePatchButton, VK_ESCAPE, 0},
      {ui::kPicker1, VK_ESCAPE, 0},        {ui::kCaptionsOffBox, VK_ESCAPE, 0},
      {ui::kCaptionsOffBox, VK_RETURN, 0},
  };
  auto form = Start(L"", SW_SHOWNORMAL);
  TypeUids(*form, {L"1", L"12", L"123", L"1234", L"12345"});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "control " << c.control << ", key " << c.key);
    HWND control = form->Item(c.control);
    SetFocus(control);
    const unsigned beeps = ui::SystemBeepCount();
    testing::PressKey(form->Handle(), c.key);
    EXPECT_EQ(ui::SystemBeepCount() - beeps, c.beeps);
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_EQ(GetFocus(), control);
  }
  EXPECT_EQ(Slots(*form), L"1 12 123 1234 12345 ");
  EXPECT_FALSE(form->captions_off_box.Checked());
  EXPECT_TRUE(messages_.shown().empty());
}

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
    form->uid_fields[3].SetText(L"");
    const unsigned beeps = ui::SystemBeepCount();
    testing::TypeChars(form->uid_fields[3].Handle(), c.typed);
    EXPECT_EQ(form->uid_fields[3].Text(), c.text);
    EXPECT_EQ(ui::SystemBeepCount() - beeps, c.beeps);
  }
}

TEST_F(MainWindow, PasteIsNotFilteredButStillLimitedTo8Characters) {
  auto form = Start();
  form->uid_fields[1].SetText(L"");
  ASSERT_TRUE(OpenClipboard(form->Handle()));
  EmptyClipboard();
  const std::wstring text = L"xyz123456789";
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  text.copy(static_cast<wchar_t*>(GlobalLock(memory)), text.size());
  static_cast<wchar_t*>(GlobalLock(memory))[text.size()] = 0;
  GlobalUnlock(memory);
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  SendMessageW(form->uid_fields[1].Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(form->uid_fields[1].Text(), L"xyz12345");
}

}  // namespace
}  // namespace slotwright

// The windows used from the keyboard: where the focus goes after a refusal, and the keys that
// close the About window.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/window_driver.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace slotwright {
namespace {

using testing::TempFolder;
using testing::UnchangedLibrary;

class KeyboardAndFocus : public ::testing::Test {
 protected:
  void SetUp() override { ui::TargetPath.clear(); }

  // Starts the window shown and active, as the program's entry does, with `library` loaded.
  std::unique_ptr<ui::TForm1> Start(const std::wstring& library = L"") {
    std::vector<std::wstring> arguments = {L"slotwright.exe"};
    if (!library.empty()) arguments.push_back(library);
    auto form = std::make_unique<ui::TForm1>(ui::ProgramEnvironment{program_.path(), arguments});
    ShowWindow(form->Handle(), SW_SHOWNORMAL);
    testing::PumpMessages();
    return form;
  }

  TempFolder program_;
};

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
TEST_F(KeyboardAndFocus, AnIncompleteUidTakesTheFocusWhenTheBoxCloses) {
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
       ui::kButton2,
       {L"102072C3", L"10207A89", L"72005C", L"101F4CCE", L""},
       ui::kEdit3},
      {"Create patch, slot 5 empty",
       ui::kButton1,
       {L"102072C3", L"10207A89", L"100058C5", L"101F4CCE", L""},
       ui::kEdit5},
      {"Create patch, slots 1 and 4 short",
       ui::kButton1,
       {L"1", L"10207A89", L"100058C5", L"101F", L"10008D39"},
       ui::kEdit1},
      {"Apply, slot 2 nine characters from the catalogue",
       ui::kButton2,
       {L"102072C3", L"10207A890", L"100058C5", L"101F4CCE", L"10008D39"},
       ui::kEdit2},
      {"Create patch, all complete: the focus stays on the button",
       ui::kButton1,
       {L"102072C3", L"10207A89", L"100058C5", L"101F4CCE", L"10008D39"},
       ui::kButton1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = Start(library.wstring());
    const ui::TEdit* edits[] = {&form->Edit1, &form->Edit2, &form->Edit3, &form->Edit4,
                                &form->Edit5};
    for (int slot = 0; slot < 5; ++slot) edits[slot]->SetText(c.uids[slot]);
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
      EXPECT_NE(box_text, L"Один из UIDов введен не до конца");
    } else {
      EXPECT_EQ(box_text, L"Один из UIDов введен не до конца");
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
TEST_F(KeyboardAndFocus, EscapeAndEnterCloseTheAboutWindow) {
  const std::pair<const char*, UINT> keys[] = {{"Escape", VK_ESCAPE}, {"Enter", VK_RETURN}};
  for (const auto& [name, key] : keys) {
    SCOPED_TRACE(name);
    auto form = Start();
    ui::TForm2& about = form->AboutWindow();
    SetFocus(form->Button4.Handle());
    KeyWhenShown press(about.Handle(), key);
    testing::PressKey(form->Handle(), VK_SPACE);  // opens it
    testing::PumpMessages();
    EXPECT_TRUE(press.pressed());
    EXPECT_TRUE(press.focus_was_inside());
    EXPECT_TRUE(press.closed_by_key());
    EXPECT_FALSE(IsWindowVisible(about.Handle()));
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_EQ(GetForegroundWindow(), form->Handle());
    EXPECT_EQ(GetFocus(), form->Button4.Handle());
  }
}

}  // namespace
}  // namespace slotwright

// What the main window's tests share: a program folder and a phone's folder of their own, the
// window started as the program starts it, the messages it shows, and the About window closed as
// soon as it shows.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/slot_texts.h"
#include "core/window_language.h"
#include "tests/support/library_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/expected_texts.h"
#include "tests/ui/window_driver.h"
#include "ui/about_window.h"
#include "ui/main_window.h"

namespace slotwright::testing {

// The copy the first Apply keeps beside the library.
inline std::filesystem::path BackupOf(const std::filesystem::path& library) {
  return library.native() + std::filesystem::path(L".bak").native();
}

class MainWindow : public ::testing::Test {
 protected:
  // The Russian window's messages, which most tests see.
  static inline const std::wstring& kWrongFile = kRussianTexts.wrong_file;
  static std::wstring TooShort(const std::wstring& path, std::size_t size) {
    return kRussianTexts.too_short(path, size);
  }
  static inline const std::wstring& kIncomplete = kRussianTexts.incomplete_uid;
  static inline const std::wstring& kDone = kRussianTexts.applied;
  static inline const std::wstring& kUnknownLayout = kRussianTexts.unknown_layout;

  // Starts the window; `show` SW_SHOWNORMAL shows and activates it as the program's entry does.
  std::unique_ptr<ui::MainWindow> Start(const std::wstring& argument = L"",
                                        int show = SW_SHOWNOACTIVATE) {
    std::vector<std::wstring> arguments = {L"slotwright.exe"};
    if (!argument.empty()) arguments.push_back(argument);
    auto form = std::make_unique<ui::MainWindow>(ui::ProgramEnvironment{
        program_.path(), arguments, &SystemFileSystem(), language_, ui_language_id_});
    ShowWindow(form->Handle(), show);
    PumpMessages();
    return form;
  }

  // A library copy at phone/sys/bin/frMediaToolbar.dll, as the phone's drive holds it.
  std::filesystem::path WriteLibrary(const Bytes& bytes = UnchangedLibrary()) {
    std::filesystem::create_directories(phone_ / "sys" / "bin");
    return phone_folder_.Write("sys/bin/frMediaToolbar.dll", bytes);
  }

  void WriteCatalogue(const std::string& text) { program_.Write("list.ini", text); }

  std::wstring Slots(const ui::MainWindow& form) {
    std::wstring slots;
    for (const ui::TEdit& field : form.uid_fields) slots += field.Text() + L" ";
    return slots;
  }

  // Types the five UIDs by key, through the fields' key filter.
  void TypeUids(ui::MainWindow& form, const std::array<std::wstring, kSlotCount>& uids) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
      form.uid_fields[slot].SetText(L"");
      TypeChars(form.uid_fields[slot].Handle(), uids[slot]);
    }
  }
  void TypeUids(ui::MainWindow& form, const SlotTexts& uids) {
    std::array<std::wstring, kSlotCount> typed;
    for (int slot = 0; slot < kSlotCount; ++slot)
      typed[slot].assign(uids[slot].begin(), uids[slot].end());
    TypeUids(form, typed);
  }

  // Puts the five texts into the fields as they are, past the key filter.
  static void SetUids(ui::MainWindow& form, const std::array<std::wstring, kSlotCount>& texts) {
    for (int slot = 0; slot < kSlotCount; ++slot) form.uid_fields[slot].SetText(texts[slot]);
  }

  int OuterWidth(const ui::MainWindow& form) {
    RECT rect;
    GetWindowRect(form.Handle(), &rect);
    return rect.right - rect.left;
  }

  // Russian whatever the machine's language, unless a test says otherwise (nothing: cfg.ini's
  // setting or the system's).
  std::optional<WindowLanguage> language_ = WindowLanguage::kRussian;
  // The system's user-interface language id, asked when neither of the above names one.
  LANGID (*ui_language_id_)() = ui::SystemUiLanguageId;
  TempFolder program_;
  TempFolder phone_folder_;
  std::filesystem::path phone_ = phone_folder_.path();
  MessageLog messages_;
};

// The About window is closed as soon as it shows; `shown` tells whether it did.
class AboutCloser {
 public:
  explicit AboutCloser(const ui::AboutWindow& about) {
    window_ = about.Handle();
    shown_ = false;
    timer_ = SetTimer(nullptr, 0, 20, CloseWhenShown);
  }
  ~AboutCloser() { KillTimer(nullptr, timer_); }
  AboutCloser(const AboutCloser&) = delete;
  AboutCloser& operator=(const AboutCloser&) = delete;
  bool shown() const { return shown_; }

 private:
  // A named CALLBACK function: a lambda has the wrong calling convention on 32-bit Windows.
  static void CALLBACK CloseWhenShown(HWND, UINT, UINT_PTR, DWORD) {
    if (!IsWindowVisible(window_)) return;
    shown_ = true;
    PostMessageW(window_, WM_CLOSE, 0, 0);
  }

  static inline HWND window_ = nullptr;
  static inline bool shown_ = false;
  UINT_PTR timer_ = 0;
};

}  // namespace slotwright::testing

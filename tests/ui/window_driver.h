// Driving the real windows from tests with the messages a user's actions produce.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/message_box.h"
#include "ui/open_dialog.h"

namespace slotwright::testing {

// One message box the program showed.
struct ShownMessage {
  ui::MessageKind kind;
  std::wstring text;
  bool operator==(const ShownMessage& other) const {
    return kind == other.kind && text == other.text;
  }
};

// Records the program's message boxes instead of showing them, while it lives; a question is
// answered as set, No (its default button) unless told otherwise.
class MessageLog : public ui::MessagePresenter {
 public:
  MessageLog();
  ~MessageLog();
  const std::vector<ShownMessage>& shown() const { return shown_; }
  void clear() { shown_.clear(); }
  void AnswerQuestionsWith(bool yes) { answer_yes_ = yes; }
  // Runs `action` while the next question is open, before it is answered: what the user might do
  // in another program meanwhile.
  void WhileNextQuestionIsOpen(std::function<void()> action) { while_asked_ = std::move(action); }
  bool Present(HWND owner, ui::MessageKind kind, const std::wstring& text) override;

 private:
  std::vector<ShownMessage> shown_;
  bool answer_yes_ = false;
  std::function<void()> while_asked_;
};

// Answers the program's open dialog instead of showing it, while it lives: each time the dialog
// opens, with the next of the answers given (a path, or nothing for Cancel; Cancel once they run
// out). Records what each dialog was opened with.
class FileChoices : public ui::FileChooser {
 public:
  struct Asked {
    std::wstring filter;
    std::wstring file_name;
  };
  explicit FileChoices(std::vector<std::optional<std::wstring>> answers);
  ~FileChoices();
  FileChoices(const FileChoices&) = delete;
  FileChoices& operator=(const FileChoices&) = delete;
  const std::vector<Asked>& asked() const { return asked_; }
  std::optional<std::wstring> Choose(HWND owner, const std::wstring& filter,
                                     const std::wstring& file_name) override;

 private:
  std::vector<std::optional<std::wstring>> answers_;
  std::vector<Asked> asked_;
};

// Types each character as the keyboard would deliver it.
void TypeChars(HWND edit, const std::wstring& characters);
// Presses a button.
void Click(HWND button);
// Chooses item `index` of a drop-down list as the user would: the list takes the focus, then the
// choice is made, change notification included.
void Choose(HWND combo, int index);
// Presses and releases the left mouse button at a point of a window's client area.
void ClickAt(HWND window, POINT point);
// Drops files from the shell onto a window.
void DropFiles(HWND window, const std::vector<std::wstring>& paths);
// Handles every message waiting for this thread.
void PumpMessages();
// Presses and releases a key on the control that has the focus, through the program's own message
// loop with `main_window`'s dialog keys, as the keyboard would.
void PressKey(HWND main_window, UINT virtual_key);
// The window text of a control.
std::wstring TextOf(HWND control);
// A control's rectangle in its parent's client coordinates.
RECT ClientRectOf(HWND control);
// The DPI the system gives windows at start.
int SystemDpi();
// A length designed at 96 dpi, at `dpi`.
inline int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }
inline int Scaled(int pixels) { return Scaled(pixels, SystemDpi()); }
// Saves what the window shows on the screen as a PNG file; false when nothing could be captured.
bool SaveScreenshot(HWND window, const std::filesystem::path& png);

// Opens `window`'s window menu as Alt+Space does, calls `while_open` with the menu while it is
// open, and closes it again. Returns whether the menu opened.
bool WithWindowMenu(HWND window, const std::function<void(HMENU menu)>& while_open);
// Opens `window`'s window menu as Alt+Space does and types `key` into it, as a user choosing an
// item by its access key; closes the menu if the key chose nothing. Returns whether it opened.
bool TypeIntoWindowMenu(HWND window, wchar_t key);

// Runs `action` while a timer watches for the system's own dialog (class #32770) of this thread
// and calls `on_dialog` with it once. Returns whether a dialog was seen and went away after it;
// one that stays is cancelled after a few seconds.
bool WithSystemDialog(const std::function<void()>& action,
                      const std::function<void(HWND dialog)>& on_dialog);

}  // namespace slotwright::testing

// Every text the windows show, one table per window language: captions, messages, questions, the
// About window's headings and the templates of the error messages.
#pragma once

#include <exception>
#include <initializer_list>
#include <string>

#include "core/window_language.h"

namespace slotwright::ui {

// The templates of the errors raised while the window works.
struct ErrorTexts {
  // %1: the file's path, %2: the system's reason; for a number, %1 the text as entered.
  const wchar_t* cannot_open_file;
  const wchar_t* cannot_create_file;
  const wchar_t* cannot_read_file;
  const wchar_t* cannot_write_file;
  const wchar_t* not_a_number;
  const wchar_t* cannot_write_settings;
  const wchar_t* out_of_memory;
  const wchar_t* unexpected_error;
};

// The texts about the copy of the library the first Apply keeps, LIBRARY.bak, and the window
// menu's item that puts it back.
struct BackupTexts {
  const wchar_t* restore_item;
  const wchar_t* restore_question;  // %1: the backup's path
  const wchar_t* restored;          // %1: the backup's path
  // Why the backup stops Apply or restore. %1: the backup's path, %2: what it is (one of the
  // texts below), %3: the Apply button's caption.
  const wchar_t* apply_refused;
  const wchar_t* restore_refused;
  // What has the backup's name, said of it.
  const wchar_t* missing;
  const wchar_t* folder;
  const wchar_t* link;
  const wchar_t* not_a_file;  // a FIFO, a device, or what the system cannot say
  const wchar_t* too_short;
  const wchar_t* differs;
  const wchar_t* not_a_library;  // a file that differs and is no toolbar library at all
  const wchar_t* unreadable;     // %1: the failure's complete message
};

// One language's texts. In a template, %1 and %2 stand for the facts filled in.
struct WindowTexts {
  // The main window's buttons and option boxes.
  const wchar_t* open;
  const wchar_t* create_patch;
  const wchar_t* apply;
  const wchar_t* about;
  const wchar_t* mbm_icons;
  const wchar_t* captions_off;

  // The message boxes' titles.
  const wchar_t* error_title;
  const wchar_t* information_title;
  const wchar_t* warning_title;

  // Messages and questions.
  const wchar_t* wrong_file;  // %1: the library's file name
  const wchar_t* file_too_short;
  const wchar_t* file_too_short_facts;  // %1: the file's path, %2: its size, %3: the least size
  const wchar_t* incomplete_uid;
  const wchar_t* applied;
  const wchar_t* patch_written;
  const wchar_t* unknown_layout;  // %1: the library's file name
  const wchar_t* unsafe_patch;    // asked before writing a script whose lines feed each other

  // The About window (where its nicknames go after these headings is its layout, in
  // about_window.cpp).
  const wchar_t* about_title;
  const wchar_t* dll_heading;
  const wchar_t* program_heading;

  ErrorTexts errors;
  BackupTexts backup;
};

// The table of `language`; every language has one, every text in it set and not empty.
const WindowTexts& TextsOf(WindowLanguage language);

// `pattern` with %1, %2 ... replaced by the facts in that order.
std::wstring FillIn(const wchar_t* pattern, std::initializer_list<std::wstring> facts);

// The message for an error raised while the window works, in the texts of `texts`.
std::wstring ErrorMessage(const std::exception& error, const WindowTexts& texts);

}  // namespace slotwright::ui

// The window's texts in Russian and English, and the error messages made from them.
#include "ui/window_texts.h"

#include <array>

#include "core/errors.h"
#include "core/file_system.h"
#include "core/text_encoding.h"

namespace slotwright::ui {
namespace {

// The errors read as the program's first release showed them, in both languages: the system's
// reason in them is in the system's language anyway.
constexpr ErrorTexts FirstReleaseErrorTexts() {
  // Empty braces leave every pointer null, so a text that is never assigned stays null and the
  // compile-time check further down refuses the table.
  ErrorTexts texts{};
  // In these four templates %1 is the path and %2 the reason, the order in which ErrorMessage
  // passes them. The reason comes after the full stop as a sentence of its own.
  texts.cannot_open_file = L"Cannot open file \"%1\". %2";
  texts.cannot_create_file = L"Cannot create file \"%1\". %2";
  texts.cannot_read_file = L"Cannot read file \"%1\". %2";
  texts.cannot_write_file = L"Cannot write file \"%1\". %2";
  // The $ is an ordinary character to FillIn, which replaces only the %1 after it: the entered
  // text 1G is shown as $1G.
  texts.not_a_number = L"''$%1'' is not a valid integer value";
  texts.cannot_write_settings = L"Unable to write to %1";
  texts.out_of_memory = L"Out of memory.";
  texts.unexpected_error = L"Unexpected error.";
  return texts;
}

// Built as a constant expression, so that the static_assert on kTexts can read each text while
// compiling.
constexpr WindowTexts RussianTexts() {
  WindowTexts texts{};
  texts.open = L"Открыть";
  texts.create_patch = L"Создать патч";
  texts.apply = L"Применить";
  texts.about = L"О программе";
  texts.mbm_icons = L"Брать иконки из mediabar.mbm";
  texts.captions_off = L"Отключить надписи";

  // The box titles are the same three English words in both tables, so they do not change with the
  // window's language.
  texts.error_title = L"Error";
  texts.information_title = L"Information";
  texts.warning_title = L"Warning";

  texts.wrong_file = L"Неверный файл. Убедитесь, что Вы открываете файл \"%1\"";
  texts.file_too_short = L"Неверный файл. Файл слишком короткий.";
  // RefusalMessage puts this on a new line under file_too_short, with the path, the file's size
  // and the needed size in that order.
  texts.file_too_short_facts = L"Файл \"%1\": %2 байт, а в библиотеке их не меньше %3.";
  texts.incomplete_uid = L"Один из UIDов введен не до конца";
  texts.applied = L"Готово!";
  texts.patch_written = L"Готово! Созданный патч находится в папке с программой.";
  texts.unknown_layout =
      L"Этот файл не похож на знакомую версию %1. Запись может его повредить. Всё равно записать?";
  texts.unsafe_patch =
      L"Этот патч небезопасно запускать на телефоне: одна его строка создаёт ещё одно вхождение "
      L"того, что ищет следующая строка, или повторный запуск патча снова изменит файл. Патчер "
      L"может заменить не те байты или отказаться применять патч. Всё равно создать патч?";

  texts.about_title = L"О программе";
  texts.dll_heading = L"Патчинг dll:";
  texts.program_heading = L"Автор программы:";

  texts.errors = FirstReleaseErrorTexts();

  // A reference, so the assignments below fill the member inside `texts` and not a copy.
  BackupTexts& backup = texts.backup;
  // In a menu item the & is not shown: it makes the letter after it the item's access key, here
  // "к" and in the English table "b".
  backup.restore_item = L"Восстановить из резервной &копии";
  backup.restore_question =
      L"Заменить библиотеку её резервной копией \"%1\"? Все изменения, сделанные после неё, "
      L"пропадут.";
  backup.restored = L"Готово! Библиотека восстановлена из файла \"%1\".";
  backup.apply_refused =
      L"Ничего не записано: \"%1\" %2, поэтому это не резервная копия этой библиотеки, и её "
      L"нынешнее содержимое нигде бы не сохранилось. Переместите этот файл в другую папку (или "
      L"переименуйте его) и снова нажмите \"%3\".";
  backup.restore_refused = L"Ничего не восстановлено: \"%1\" %2.";
  // From here to `unreadable` the texts are ends of sentences: they replace %2 in apply_refused
  // and restore_refused, right after the quoted path. They therefore start in lower case or with a
  // dash and have no full stop, which the outer template supplies.
  backup.missing = L"не существует";
  backup.folder = L"— папка";
  backup.link = L"— ссылка";
  backup.not_a_file = L"— не обычный файл";
  backup.too_short = L"— слишком короткий для библиотеки файл";
  backup.differs =
      L"отличается от этой библиотеки не только UIDами и настройками (другая версия библиотеки)";
  backup.not_a_library = L"отличается от этой библиотеки и вовсе не похож на библиотеку панели";
  // A template within a template: WhatTheBackupIs fills in its %1 first, and the finished phrase
  // then becomes %2 of the refusal.
  backup.unreadable = L"не удаётся прочитать (%1)";
  return texts;
}

constexpr WindowTexts EnglishTexts() {
  WindowTexts texts{};
  texts.open = L"Open";
  texts.create_patch = L"Create patch";
  texts.apply = L"Apply";
  texts.about = L"About";
  texts.mbm_icons = L"Take icons from mediabar.mbm";
  texts.captions_off = L"Turn off captions";

  texts.error_title = L"Error";
  texts.information_title = L"Information";
  texts.warning_title = L"Warning";

  texts.wrong_file = L"Wrong file. Make sure you are opening the file \"%1\"";
  texts.file_too_short = L"Wrong file. The file is too short.";
  texts.file_too_short_facts = L"File \"%1\": %2 bytes; a library has at least %3.";
  texts.incomplete_uid = L"One of the UIDs has not been entered completely";
  texts.applied = L"Done!";
  texts.patch_written = L"Done! The patch created is in the program's folder.";
  texts.unknown_layout =
      L"This file does not look like a known version of %1. Writing may damage it. Write anyway?";
  texts.unsafe_patch =
      L"This patch is unsafe to run on the phone: one of its lines makes another copy of what a "
      L"later line looks for, or running the patch a second time would change the file again. The "
      L"phone's patching tool may replace the wrong bytes or refuse the patch. Create it anyway?";

  texts.about_title = L"About";
  texts.dll_heading = L"Patching of the dll:";
  texts.program_heading = L"Author of the program:";

  texts.errors = FirstReleaseErrorTexts();

  BackupTexts& backup = texts.backup;
  backup.restore_item = L"Restore from &backup";
  backup.restore_question =
      L"Replace the library with its backup \"%1\"? All changes made since will be lost.";
  backup.restored = L"Done! The library was restored from \"%1\".";
  // With the path C:\a.bak and the phrase "is a folder" this begins: Nothing was written:
  // "C:\a.bak" is a folder, so it is no backup of this library. %3 is the caption in `apply`, so
  // the advice names the button as the window shows it.
  backup.apply_refused =
      L"Nothing was written: \"%1\" %2, so it is no backup of this library, and the library's "
      L"present content would be kept nowhere. Move that file to another folder (or rename it), "
      L"then press \"%3\" again.";
  backup.restore_refused = L"Nothing was restored: \"%1\" %2.";
  backup.missing = L"does not exist";
  backup.folder = L"is a folder";
  backup.link = L"is a link";
  backup.not_a_file = L"is not an ordinary file";
  backup.too_short = L"is a file too short to be a library";
  backup.differs =
      L"differs from this library in more than the UIDs and options (another build of the "
      L"library)";
  backup.not_a_library = L"differs from this library and is no toolbar library at all";
  backup.unreadable = L"cannot be read (%1)";
  return texts;
}

// The tables, in the order of WindowLanguage; a language without its table here leaves an empty
// one in its place, which the check below refuses.
constexpr std::array<WindowTexts, kWindowLanguageCount> kTexts{{
    RussianTexts(),
    EnglishTexts(),
}};

// The null test must come first, since text[0] may not be read through a null pointer.
constexpr bool IsSet(const wchar_t* text) { return text != nullptr && text[0] != L'\0'; }

// Whether every text of `texts` is set and not empty. Every member is named here; the sizes below
// make a member added to the structures without a line here fail the build.
constexpr bool EveryTextSet(const WindowTexts& texts) {
  const ErrorTexts& errors = texts.errors;
  const BackupTexts& backup = texts.backup;
  // The array takes its length from the list: 20 window texts, 8 error texts and 13 backup texts,
  // 41 in all.
  const wchar_t* const all[] = {
      texts.open,
      texts.create_patch,
      texts.apply,
      texts.about,
      texts.mbm_icons,
      texts.captions_off,
      texts.error_title,
      texts.information_title,
      texts.warning_title,
      texts.wrong_file,
      texts.file_too_short,
      texts.file_too_short_facts,
      texts.incomplete_uid,
      texts.applied,
      texts.patch_written,
      texts.unknown_layout,
      texts.unsafe_patch,
      texts.about_title,
      texts.dll_heading,
      texts.program_heading,
      errors.cannot_open_file,
      errors.cannot_create_file,
      errors.cannot_read_file,
      errors.cannot_write_file,
      errors.not_a_number,
      errors.cannot_write_settings,
      errors.out_of_memory,
      errors.unexpected_error,
      backup.restore_item,
      backup.restore_question,
      backup.restored,
      backup.apply_refused,
      backup.restore_refused,
      backup.missing,
      backup.folder,
      backup.link,
      backup.not_a_file,
      backup.too_short,
      backup.differs,
      backup.not_a_library,
      backup.unreadable,
  };
  for (const wchar_t* text : all)
    if (!IsSet(text)) return false;
  return true;
}
// The structure holds nothing but pointers of one size, so its size gives their number: with
// 8-byte pointers 64 bytes, and a ninth text makes it 72. The size only counts, so a new text
// needs its line in `all` as well as the higher number here.
static_assert(sizeof(ErrorTexts) == 8 * sizeof(const wchar_t*), "a new error text: name it above");
static_assert(sizeof(BackupTexts) == 13 * sizeof(const wchar_t*),
              "a new backup text: name it above");
// The two nested structures are added by their own sizes, so a text added to one of them trips
// only that structure's check, and 20 counts just the pointers declared directly in WindowTexts.
static_assert(sizeof(WindowTexts) ==
                  20 * sizeof(const wchar_t*) + sizeof(ErrorTexts) + sizeof(BackupTexts),
              "a new window text: name it above");

// Walks the whole array, including places that have no initialiser; their pointers are null, so
// EveryTextSet returns false for them.
constexpr bool EveryLanguageHasAllItsTexts() {
  for (const WindowTexts& texts : kTexts)
    if (!EveryTextSet(texts)) return false;
  return true;
}
static_assert(EveryLanguageHasAllItsTexts(),
              "every window language needs its table in kTexts, every text in it set");

}  // namespace

// The reference points into a constant with static storage, so callers may keep it for the life of
// the program. The array's [] does not check its index, so IndexOf must give a value below
// kWindowLanguageCount.
const WindowTexts& TextsOf(WindowLanguage language) { return kTexts[IndexOf(language)]; }

// Goes through the pattern once and never looks again at a fact it has put in, so a path that
// contains "%2" appears as it is. Facts may be used in any order, more than once or not at all.
std::wstring FillIn(const wchar_t* pattern, std::initializer_list<std::wstring> facts) {
  std::wstring text;
  for (const wchar_t* c = pattern; *c; ++c) {
    // Turns the digit into a position: "%1" gives 0 and "%3" gives 2. Reading c[1] stays inside
    // the string, because c[0] is not the terminator and c[1] is at worst the terminator itself.
    // One digit is read, so "%10" is fact 1 followed by a 0.
    const std::size_t index = static_cast<std::size_t>(c[1] - L'1');
    // A % without a matching fact is copied as ordinary text: "%3" with two facts stays "%3", and
    // so does a % at the end of the pattern.
    if (c[0] == L'%' && c[1] >= L'1' && index < facts.size()) {
      text += facts.begin()[index];
      // Steps over the digit; the loop's own ++c then steps on to the character after it.
      ++c;
    } else {
      text += *c;
    }
  }
  return text;
}

// Picks the template by the error's dynamic type, so the error must arrive by reference to the
// object thrown; a copy made as std::exception would lose its type and reach the last line.
std::wstring ErrorMessage(const std::exception& error, const WindowTexts& texts) {
  if (const auto* file = dynamic_cast<const FileError*>(&error)) {
    // The starting choice serves every FileError that is none of the three types tested below.
    const wchar_t* pattern = texts.errors.cannot_write_file;
    if (dynamic_cast<const FileOpenError*>(file)) pattern = texts.errors.cannot_open_file;
    if (dynamic_cast<const FileCreateError*>(file)) pattern = texts.errors.cannot_create_file;
    if (dynamic_cast<const FileReadError*>(file)) pattern = texts.errors.cannot_read_file;
    // A FileReadError for a.dll with the reason "Access is denied." gives: Cannot read file
    // "a.dll". Access is denied.
    return FillIn(pattern, {Utf8ToWide(PathText(file->path())), Utf8ToWide(file->reason())});
  }
  if (const auto* number = dynamic_cast<const ConversionError*>(&error))
    return FillIn(texts.errors.not_a_number, {Utf8ToWide(number->text())});
  // This template has only %1, so the message names the settings file and gives no reason.
  if (const auto* settings = dynamic_cast<const IniWriteError*>(&error))
    return FillIn(texts.errors.cannot_write_settings, {Utf8ToWide(PathText(settings->path()))});
  // Any other exception is shown by its own text, read as UTF-8 and the same in every window
  // language.
  return Utf8ToWide(error.what());
}

}  // namespace slotwright::ui
